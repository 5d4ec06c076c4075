#include "lobby/ScrollViewController.h"

#include <string>

#include "core/ClassStatics.h"
#include "core/DefaultPlayerName.h"
#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/LoadGameModeXML.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "host/TallyManager.h"
#include "lobby/ShopManager.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"
#include "match/GameController.h"
#include "lobby/PassItem.h"

namespace tumble {

int ScrollViewController::lastGameModel = 0;
static const ClassStatics::Registrar kStaticsScrollViewController{"ScrollViewController",
                                                                  &ScrollViewController::ResetStatics};

namespace {

constexpr const char* kTag = "ModeChooser";
constexpr int kNoStrengthText = 14509;
/// Presses below this screen height (pixels from the bottom) belong to the buttons, not the swipe.
constexpr float kSwipeMinHeight = 1000.0f;

engine::Object* Child(engine::Object* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

int LifetimeStatistic(const char* name) {
    const StatisticalDataManager* stats = StatisticalDataManager::instance.Get();
    return stats ? stats->GetData<int>(name) : 0;
}

}  // namespace

void ScrollViewController::Start() {
    list = {Image1, Image2, Image3, Image4, Image5};
    fingerBeginX = fingerBeginY = fingerCurrentX = fingerCurrentY = fingerSegmentX = fingerSegmentY = 0.0f;
    fingerTouchState = FINGER_STATE_NULL;
    fingerActionSensitivity = static_cast<float>(engine::Screen::width()) * 0.05f;
    if (engine::Object* first = list.front().Get())
        engine::Tweens::Scale(first->transform(), engine::Vector3(1.1f, 1.1f, 1.0f), 1.0f);
    if (engine::Object* confirm = confirmButton.Get()) confirm->SetActive(true);
    if (lastGameModel > 0) SetGamePlayModel(lastGameModel);
}

void ScrollViewController::Update() {
    // The swipe tracker of the carousel: it only notes the finger; nothing reads it yet.
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 at = engine::Input::mousePosition();
        if (at.y >= kSwipeMinHeight && fingerTouchState == FINGER_STATE_NULL) {
            fingerTouchState = FINGER_STATE_TOUCH;
            fingerBeginX = at.x;
            fingerBeginY = at.y;
        }
    }
    if (fingerTouchState == FINGER_STATE_TOUCH) {
        const engine::Vector3 at = engine::Input::mousePosition();
        fingerCurrentX = at.x;
        fingerCurrentY = at.y;
        fingerSegmentX = fingerCurrentX - fingerBeginX;
        fingerSegmentY = fingerCurrentY - fingerBeginY;
    }
    if (engine::Input::GetMouseButtonUp(0)) fingerTouchState = FINGER_STATE_NULL;
}

void ScrollViewController::SetGamePlayModel(int type) {
    if (type < 1 || type > kRandomMode) {
        engine::Log::Warn(kTag, "no mode " + std::to_string(type) + ": the choice stays " + std::to_string(selectIndex));
        return;
    }
    // A locked mode is never chosen, whoever asks: the lobby shows why.
    if (RefusedAsLocked(type)) return;
    if (engine::Object* button = ChosseGameModeButton.Get()) {
        for (engine::Transform* child : button->transform().children()) child->object().SetActive(false);
        if (engine::Object* chosen = Child(button, 5)) chosen->SetActive(true);
        if (engine::Object* shown = Child(button, type - 1)) shown->SetActive(true);
    }
    if (engine::Object* marker = Child(Child(ChooseGameModePanel.Get(), type - 1), 2)) marker->SetActive(false);
    lastGameModel = type;

    int mode = type;
    if (type == kRandomMode && isBegin) mode = engine::Random::Global().Range(2, 4);
    isBegin = false;
    selectIndex = mode;
    engine::Preferences::SetInt("PlayerGameModel", mode);
    engine::Log::Debug(kTag, "selectIndex" + std::to_string(mode));

    if (engine::Object* panel = ChooseGameModePanel.Get()) {
        engine::Tweens::ScaleY(panel->transform(), 0.0f, 0.5f);
        panel->SetActive(false);
    }
}

void ScrollViewController::onConfirm(int type) {
    // 1. The name: what the player typed, else the placeholder's name.
    std::string name = NameText ? NameText->text() : std::string();
    if (name.empty() && NameNull) name = NameNull->text();
    // The placeholder's name, or a typed one that spells a default, is the default: it is
    // stored in the language the game is in, so it follows a later change of language.
    if (IsDefaultPlayerName(name)) name = DefaultPlayerName();
    engine::Preferences::SetString("Name", name);
    engine::Log::Debug(kTag, name + "star载入关卡" + std::to_string(selectIndex));

    // 2. The match's reload handlers go back to the menu.
    GameController::setSceneIndex(names::kMenuIndex);

    fristLogin = engine::Preferences::GetInt("FristLogin", 0);
    engine::Log::Debug(kTag, "fristLogin2" + std::to_string(fristLogin));

    // 4. A player who never collected gold or candy plays the second stage.
    const bool newcomer = LifetimeStatistic("candy") <= 0 && LifetimeStatistic("gold") <= 0;
    SenceName::SenceIndex = newcomer ? names::kStage2Index : names::kStage1Index;
    GameData::IsNewPlayerHelp = false;

    // A player who never chose plays the first mode while the default one is still locked; a
    // locked choice starts nothing.
    if (lastGameModel == 0 && selectIndex != 1 && ShopManager::IsModeLocked(selectIndex)) selectIndex = 1;
    if (RefusedAsLocked(selectIndex)) return;

    // 6. The random choice becomes a real mode here, so the checks below read its row.
    isBegin = true;
    SetGamePlayModel(selectIndex);

    // 7. Strength is only checked here; the match takes it when it starts.
    const auto& modes = LoadGameModeXML::AllGameMode;
    if (selectIndex < 1 || selectIndex > static_cast<int>(modes.size())) {
        engine::Log::Error(kTag, "mode " + std::to_string(selectIndex) + " has no row in GameMode.xml (" +
                                     std::to_string(modes.size()) + " rows): no match starts");
        return;
    }
    const int strength = Wallet::Balance(Currency::Strength);
    if (!Wallet::CanPay(Currency::Strength, modes[static_cast<size_t>(selectIndex - 1)].LessStrength)) {
        if (ShopManager* shop = ShopManager::Instance.Get())
            shop->ShowTipTextDelay(LanguageAutoSet::GetLang(kNoStrengthText, "体力不足"), 2.0f);
        engine::Log::Info(kTag, "strength " + std::to_string(strength) + " is too low for mode " +
                                    std::to_string(selectIndex));
        return;
    }

    // 8. Every match is entered through a pre-match buff draw: the slot machine for the modes
    // whose row asks for it, the capsule station for the others. Both go on to the boot scene,
    // which loads the stage.
    const GameModeItem* row = LoadGameModeXML::GetGameModeItem(selectIndex);
    if (row && row->tigerprop != 0) {
        engine::SceneManager::LoadScene(names::kSlotMachineScene);
    } else {
        const std::string mode = std::to_string(engine::Preferences::GetInt("PlayerGameModel", 0));
        if (type == 1) TallyManager::TallyStatistics("start_01", mode);
        else if (type == 2) TallyManager::TallyStatistics("locker_play_01", mode);
        engine::SceneManager::LoadScene(names::kCapsuleStationScene);
    }
    engine::Log::Debug(kTag, "load" + std::to_string(selectIndex));
}

bool ScrollViewController::RefusedAsLocked(int mode) {
    if (!ShopManager::IsModeLocked(mode)) return false;
    if (ShopManager* hub = ShopManager::Instance.Get()) hub->ShowModeLockedTip(mode);
    engine::Log::Info(kTag, "mode " + std::to_string(mode) + " is locked: it is not chosen and starts nothing");
    return true;
}

void ScrollViewController::TallyStatistics(int type) {
    switch (type) {
        case 2: TallyManager::TallyStatistics("battle_royale_01", ""); break;
        case 3: TallyManager::TallyStatistics("cannon_brawl_01", ""); break;
        case 4: TallyManager::TallyStatistics("trick_royale_01", ""); break;
        case 5: TallyManager::TallyStatistics("random_mode_01", ""); break;
        default: break;
    }
}

void ScrollViewController::onOpenQuitePanel() {
    if (engine::Object* panel = QuitePanel.Get()) panel->SetActive(true);
}

void ScrollViewController::onCloseQuitePanel() {
    if (engine::Object* panel = QuitePanel.Get()) panel->SetActive(false);
}

void ScrollViewController::onCloseGames() {
    // The window's own close ends the desktop run; the phone's host ends the app on this line.
    engine::Log::Info(kTag, "游戏退出");
}

void ScrollViewController::selectItem(engine::Object* clone) {
    for (const engine::Handle<engine::Object>& item : list) {
        engine::Object* object = item.Get();
        PassItem* pass = object ? object->GetComponent<PassItem>() : nullptr;
        if (!pass) continue;
        if (object == clone) pass->selected();
        else pass->unSelected();
    }
    if (selectIndex > 0)
        if (engine::Object* confirm = confirmButton.Get()) confirm->SetActive(true);
}

void ScrollViewController::SetItemStage(int t_stage) {
    selectIndex = t_stage;
    onConfirm(0);
}

void ScrollViewController::MoveStageScene(int t) { SetItemStage(t); }

int ScrollViewController::GetRandomGameModelNub() const {
    const int level = engine::Preferences::GetInt("MadelLevelId", 0);
    int open = 0;
    const auto& modes = LoadGameModeXML::AllGameMode;
    for (size_t i = 0; i < modes.size() && i < 4; ++i) open += modes[i].Madelid <= level;
    return open;
}

void ScrollViewController::ResetStatics() { lastGameModel = 0; }

}  // namespace tumble
