/*
 * Drives the menu's lobby: it switches panels, changes the gold and candy balances through the
 * Wallet, pays out rewarded ads and decides which game modes are covered by a lock. Awake
 * registers the two delayed calls by name, and Start finishes owed purchases before it refreshes
 * the labels, the shop badge and the locks. An ad for online gold runs from LoadREwardVideo to
 * OnAwardAdclosed and PlayerMc, which grants the bonus, counts the ad and claims the pot a second
 * later. Badges, opened modes, trials and the ad count live in Preferences, so they are read again
 * when needed. Panel handles may be empty, and the small helpers at the top skip those.
 */
#include "lobby/ShopManager.h"

#include <algorithm>

#include "core/AssetName.h"
#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "core/LanguageTool.h"
#include "core/LoadGameModeXML.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "core/GameData.h"
#include "lobby/TimerController.h"
#include "core/TextUpMoveController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/AdRequests.h"
#include "host/MessengerPanelController.h"
#include "host/OrvaneSDKInitialization.h"
#include "host/TallyManager.h"
#include "records/BagXMLloadManager.h"
#include "lobby/BalanceLabel.h"
#include "lobby/ShopItemInfo.h"
#include "lobby/ShopStagePropController.h"
#include "lobby/StageAndBallController.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"
#include "records/LoadAllGoldXML.h"
#include "records/LoadPlayerLevelXML.h"

namespace tumble {

engine::Handle<ShopManager> ShopManager::Instance;
// Hands ResetStatics to the statics registry during static initialisation, so the class-wide
// Instance can be emptied together with the other registered statics.
static const ClassStatics::Registrar kStaticsShopManager{"ShopManager", &ShopManager::ResetStatics};

namespace {
constexpr const char* kTag = "ShopManager";
// The two names below tie Invoke and CancelInvoke to the callbacks registered in Awake; both sides
// have to use the same constant.
constexpr const char* kHideTip = "HideTip";
constexpr const char* kDelayGetGold = "delayGetGold";
constexpr float kAdClaimDelay = 1.0f;
constexpr float kChooserTween = 0.5f;
constexpr int kModeLockedText = 14501;
constexpr int kModeLockedByMedalText = 15101;
constexpr int kTowerMode = 3;

const engine::Color kCandyRiseColour(1.0f, 0.45f, 0.7f);

void Show(const engine::Handle<engine::Object>& o, bool on) {
    if (engine::Object* object = o.Get()) object->SetActive(on);
}

// Accepts a null parent and an index out of range and answers nullptr, so lookups can be nested,
// as in Child(Child(chooser, 4), 0), without a check at each level.
engine::Object* Child(engine::Object* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

/// The rising change is drawn in its currency's colour: the template's gold, or candy pink.
void FloatUp(engine::ui::Text* label, int delta, Currency currency) {
    if (!label) return;
    // The copy is made as a child of the label, then its scale and position are reset so that it
    // starts at the label's own place and size.
    engine::Object* up = PrefabTemplates::Template(names::kMoveUpTextTemplate).Instantiate(&label->object().transform());
    if (!up) return;
    up->transform().SetLocalScale(engine::Vector3(1.0f));
    up->transform().SetLocalPosition(engine::Vector3(0.0f));
    if (auto* rect = up->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    if (currency == Currency::Candy)
        if (auto* text = up->GetComponent<engine::ui::Text>()) text->SetColor(kCandyRiseColour);
    if (auto* rise = up->GetComponent<TextUpMoveController>()) rise->SetGoldNumToTextUp(delta);
}

/// A balance change both currencies share: a spend the balance does not cover is refused, a
/// gain is paid; the wallet counts both (a spend here comes off the statistic, candy's as
/// gold's, so the statistics panel reads what the player has made his own). The hub's label
/// floats the change.
bool ChangeBalance(Currency currency, int delta, engine::ui::Text* label) {
    if (delta < 0) {
        // The sign is turned in 64 bits because the lowest int has no positive twin: a delta of
        // -2147483648 becomes 2147483648, which is above INT32_MAX and is refused before the cast
        // to int could spoil it.
        const long long price = -static_cast<long long>(delta);
        if (price > INT32_MAX || !Wallet::TrySpendAtHub(currency, static_cast<int>(price))) {
            engine::Log::Info(kTag, std::string(Wallet::Key(currency)) + ": a spend of " + std::to_string(price) +
                                        " is more than the balance " + std::to_string(Wallet::Balance(currency)) +
                                        "; refused");
            return false;
        }
    } else {
        // A delta of 0 takes this branch too, so it counts as accepted and still floats a change.
        Wallet::Add(currency, delta);
    }
    // Reached only once the wallet has taken the change, so a refused spend never floats a number.
    FloatUp(label, delta, currency);
    return true;
}

void ShowBalanceNow(engine::ui::Text* label) {
    if (BalanceLabel* shown = label ? label->object().GetComponent<BalanceLabel>() : nullptr) shown->Refresh();
}
}  // namespace

void ShopManager::Awake() {
    Instance = this;
    // Both callbacks must be registered before ShowTipTextDelay or PlayerMc schedules them by
    // name.
    RegisterInvokable(kHideTip, [this] { Show(tipsPanel, false); });
    RegisterInvokable(kDelayGetGold, [this] { delayGetGold(); });
}

void ShopManager::Start() {
    // A purchase or prize stopped between its payment and its item gets the item now.
    if (BagXMLloadManager* bag = BagXMLloadManager::Instance.Get()) bag->CompleteOwedItems();
    AdRequests::Preload(kFreeCandySlot);
    changedGoldNum();
    changedCandyNum();
    SetShopNewSign();
}

void ShopManager::Update() {
    // The flag is set by GetModelLevelIsOpen once it has seen a table with rows, so this waits
    // frame by frame for the table, applies the locks once and afterwards costs a single test.
    if (!locksApplied_ && !LoadGameModeXML::AllGameMode.empty()) GetModelLevelIsOpen();
}

bool ShopManager::SetGoldNum(int delta) { return ChangeBalance(Currency::Gold, delta, My_Gold.Get()); }

bool ShopManager::SetCandy(int delta) { return ChangeBalance(Currency::Candy, delta, My_Candy.Get()); }

void ShopManager::changedGoldNum() { ShowBalanceNow(My_Gold.Get()); }

void ShopManager::changedCandyNum() { ShowBalanceNow(My_Candy.Get()); }

void ShopManager::ShowTipTextDelay(const std::string& tip, float seconds) {
    // Drops the hide still pending from an earlier tip. Without this, a 2 s tip shown at 0 s would
    // also hide a 2 s tip shown at 1.5 s after only half a second, instead of at 3.5 s.
    CancelInvoke(kHideTip);
    if (engine::ui::Text* text = tipText.Get()) text->SetText(tip);
    Show(tipsPanel, true);
    Invoke(kHideTip, seconds);
}

void ShopManager::Counted() {
    // The field keeps the count before this ad while the preference and the statistic get the new
    // one: with 7 stored, videoTimes is 7 and both others become 8.
    videoTimes = engine::Preferences::GetInt("VideoTimes");
    engine::Preferences::SetInt("VideoTimes", videoTimes + 1);
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get()) {
        stats->SetData("advert", std::to_string(videoTimes + 1));
        stats->SaveAfterPreferences();
    }
    // The mission counter takes a total, not a step, so the current total is read and raised by
    // one.
    RaiseMissionCounter(MissionCounter::AdPlayedCount, MissionCounterTotal(MissionCounter::AdPlayedCount) + 1);
}

void ShopManager::addADCount() { Counted(); }

// Kind 2 works in a fixed order: the bonus is granted first, the claim panel closes, the ad is
// counted, and the pot is claimed a second later by delayGetGold. Other kinds are only counted.
// goldPanels is used without a null check; it starts as a NoGoldPanels object, and whoever
// replaces it must supply a real object.
void ShopManager::PlayerMc(int kind) {
    whoIsOpen = kind;
    if (kind == 2) {
        // The online gold's ad: the bonus is granted here, where the reward arrived.
        goldPanels->GrantOnlineAdBonus();
        CloseGetAwardPanel();
    }
    Counted();
    if (whoIsOpen == 2) Invoke(kDelayGetGold, kAdClaimDelay);
}

// Runs through Invoke after PlayerMc has granted the ad bonus, so the claim comes after the bonus
// and not before it.
void ShopManager::delayGetGold() {
    goldPanels->ClaimOnlinePot(1);
}

void ShopManager::LoadREwardVideo() {
    AdRequest request;
    request.slot = HubGoldPanels::kOnlineGoldSlot;
    request.loadingPanel = AdLoadPanel;
    AdRequests::Request(std::move(request));
}

void ShopManager::OnAdLoaded(const std::string& id) {
    if (id.empty()) return;
    isAdLoaded = true;
    Show(AdLoadPanel, false);
}

void ShopManager::OnAwardAdLoaded(const std::string& id) { OnAdLoaded(id); }

// Each call pays one candy and the id is not read, so this has to be called once per watched ad.
// It does not go through Counted; the ad count is raised by PlayerMc or addADCount.
void ShopManager::OnAdClosed(const std::string&) {
    SetCandy(1);
    OrvaneSDKInitialization::DestroyMediationRewarded();
}

void ShopManager::OnAwardAdclosed(const std::string&) {
    PlayerMc(2);
    OrvaneSDKInitialization::DestroyMediationRewarded();
}

void ShopManager::CloseReawardAd() {
    if (engine::Object* cover = AdLoadPanel.Get()) Show(Child(cover, 0), false);
    Show(AdLoadPanel, false);
}

void ShopManager::SetPlayerCrite() {
    engine::Object* input = testingPlayerCrite.Get();
    engine::ui::Text* field = input ? input->GetComponent<engine::ui::Text>() : nullptr;
    const std::string typed = field ? field->text() : std::string();
    engine::Log::Info(kTag, "b" + typed);
    const std::optional<int32_t> credit = engine::Numbers::ParseInt(typed);
    if (credit && *credit > 0) engine::Preferences::SetInt("PlayerCredit", *credit);
}

void ShopManager::SetMap1() { GameData::radom = 2; }

void ShopManager::langTool() {
    if (engine::Object* camera = engine::Object::Find(names::kMainCamera)) camera->AddComponent<LanguageTool>();
}

void ShopManager::OpenShopPanel() {
    TallyManager::TallyStatistics("locker01", "");
    if (engine::Object* button = OpenShopButton.Get()) Show(Child(button, 1), false);
    Show(shopplane, true);
    Show(shopplayer, false);
    Show(ShopPanel, true);
    // The panel is made active before openView, since a panel built hidden wakes only when it is
    // first shown.
    if (engine::Object* panel = ShopPanel.Get())
        if (auto* shop = panel->GetComponent<ShopStagePropController>()) shop->openView();
    if (CheakBallUpButtionController* dot = CheakBallUpButtionController::Instance.Get()) dot->GetBallupPanel();
    Show(BeginPanel, false);
    Show(stageplaymode, true);
    // Clears the stored badge as well as the mark hidden above; otherwise the next SetShopNewSign
    // would read the old value and show the badge again.
    engine::Preferences::SetInt("ShopNewSign", 0);
}

void ShopManager::CloseShopPanel() {
    Show(ShopPanel, false);
    Show(shopplane, false);
    Show(shopplayer, false);
    Show(stageplaymode, false);
    Show(BeginPanel, true);
}

void ShopManager::openStageAndBallPanel() {
    TallyManager::TallyStatistics("upgrade01", "");
    // Closing the shop also brings BeginPanel back, so it stays active while the size panel is
    // open; closeStageAndBallPanel returns through OpenShopPanel, which hides it again.
    CloseShopPanel();
    Show(StageAndBallPanel, true);
    if (engine::Object* panel = StageAndBallPanel.Get())
        if (auto* sizes = panel->GetComponent<StageAndBallController>()) sizes->SetLevelModelScale(0);
}

void ShopManager::closeStageAndBallPanel() {
    Show(StageAndBallPanel, false);
    OpenShopPanel();
}

void ShopManager::OpenAwardPanel() {
    ++awardOpens;
    SetTurnWeekButton();
    Show(AwardPanel, true);
    showOfflinAwardPanel();
    if (engine::Preferences::GetInt("playerFristGame") == 0) engine::Preferences::SetInt("playerFristGame", 1);
}

// Offers gold for the seconds away, capped by the table. With a minimum of 60 and a maximum of
// 7200, 60 s offers nothing, 61 s offers 61 and 10000 s offers 7200. The away clock is not reset
// here; CloseOfflinAwardPanel does that.
void ShopManager::showOfflinAwardPanel() {
    const TimerController* clock = TimerController::_Instance();
    if (!clock) {
        engine::Log::Info(kTag, "no app clock in this scene: no offline gold");
        return;
    }
    // A clock set back reads as no time away, never as a debt.
    const int away = std::max(clock->GetOfflineTimeToInt(TimerController::TimeType::Second), 0);
    const AwardGoldData& table = LoadAllGoldXML::GoldData;
    if (away <= table.minawardtime) return;
    // The inner max turns a negative cap from the table into 0, so the offer never gets a negative
    // time.
    goldPanels->OfferOffline(std::min(away, std::max(table.maxOfflineTime, 0)));
}

void ShopManager::CloseOfflinAwardPanel() {
    // Resetting the clock after a claim keeps the same time away from being offered a second time.
    if (TimerController* clock = TimerController::_Instance()) clock->ResetOfflineTime();
    Show(officeTimeAwardPanel, false);
}

void ShopManager::OpenGetAwardPanel(int type) {
    TallyManager::TallyStatistics("claim_reward_01", "");
    // The pot is tested before the type, so an empty pot refuses the panel whatever type was asked
    // for.
    if (goldPanels->OnlinePot() <= 0) {
        ShowTipTextDelay(LanguageAutoSet::GetLang(12603, "当前金币数量不足"), 2.0f);
        return;
    }
    // The offer is kept here; the text only shows it.
    getAwardGold = type == 1 ? goldPanels->OnlinePot() : 0;
    // The lambda yields nullptr when the panel, its child 2 or the text component is absent; the
    // amount is then not drawn, but the offer in getAwardGold stands.
    if (engine::ui::Text* amount = [&]() -> engine::ui::Text* {
            engine::Object* child = Child(GetAwardPanel.Get(), 2);
            return child ? child->GetComponent<engine::ui::Text>() : nullptr;
        }()) {
        if (type == 1) amount->SetText("+" + std::to_string(getAwardGold));
        else if (type == 2) amount->SetText(LanguageAutoSet::GetLang(12601, "从离线获得") + "0");
        else amount->SetText("+0");
    }
    Show(GetAwardPanel, true);
    // Preloads the same slot that LoadREwardVideo asks for when the player takes the ad.
    AdRequests::Preload(HubGoldPanels::kOnlineGoldSlot);
    // The size is chosen at each opening, so a changed language takes effect the next time the
    // panel opens.
    if (engine::Object* title = engine::Object::Find("offLineAwardTxt"))
        if (auto* text = title->GetComponent<engine::ui::Text>())
            text->fontSize = GameData::language == SystemLanguage::English ? 45 : 70;
}

void ShopManager::CloseGetAwardPanel() { Show(GetAwardPanel, false); }

void ShopManager::OpenWeekAwardPanel() {
    TallyManager::TallyStatistics("price_draw_01", "");
    Show(weekAwardPanel, true);
}

void ShopManager::SetTurnWeekButton() { Show(TurnWeekButton, engine::Preferences::GetInt("TurnWeekAwardTimes") > 0); }

void ShopManager::OpenSevenDaysPanel() { Show(SevenDaysPanel, true); }

void ShopManager::visibleMissonView() { Show(missonPanel, true); }

void ShopManager::visibleSettingView() { Show(settingPanel, true); }

void ShopManager::OpenBuyGoldPanel() {
    TallyManager::TallyStatistics("gold_add_01", "");
    Show(BuyGoldPanel, true);
}

void ShopManager::OpenMessengerPanel() {
    Show(MessengerSharkPanel, true);
    // The panel's own component, not its class-wide field: a panel built hidden wakes only now.
    if (engine::Object* panel = MessengerSharkPanel.Get())
        if (auto* share = panel->GetComponent<MessengerPanelController>()) share->SetTextActive();
    MessengerSharkSucc = false;
}

void ShopManager::CloseMessengerPanel() {
    if (MessengerSharkSucc) {
        SetCandy(5);
        // Disarmed once paid, so closing the panel again does not pay another 5 candies.
        MessengerSharkSucc = false;
    }
    Show(MessengerSharkPanel, false);
}

void ShopManager::addREwardAd() {
    AdRequest request;
    request.slot = kFreeCandySlot;
    request.loadingPanel = AdLoadPanel;
    AdRequests::Request(std::move(request));
}

void ShopManager::opeGamemodelPanel() {
    TallyManager::TallyStatistics("selectmode01", "");
    if (engine::Object* panel = GameModePanel.Get()) {
        // Full height at once: the chooser takes taps the moment it shows.
        engine::Tween::KillByTarget(panel);
        engine::Vector3 scale = panel->transform().localScale();
        scale.y = 1.0f;
        panel->transform().SetLocalScale(scale);
        panel->SetActive(true);
    }
    if (engine::Object* button = GameModelChooseButton.Get()) Show(Child(button, 6), false);
}

// The panel is hidden in this same call and does not wait for the tween, so its height may be left
// anywhere between 1 and 0. That is why opeGamemodelPanel restores it.
void ShopManager::closeGamemodelPanel() {
    if (engine::Object* panel = GameModePanel.Get()) {
        engine::Tweens::ScaleY(panel->transform(), 0.0f, kChooserTween);
        panel->SetActive(false);
    }
}

// Declining leaves the trial counters alone, so the running trial goes on.
void ShopManager::CloseChooseChangView() { Show(choosePanel, false); }

void ShopManager::SetShopNewSign() {
    shopnewsign = engine::Preferences::GetInt("ShopNewSign");
    if (engine::Object* button = OpenShopButton.Get()) Show(Child(button, 1), shopnewsign > 0);
    GetModelLevelIsOpen();
}

// Row i of the table belongs to mode i + 1, to child i of the chooser and to the preference
// "GameModelCloset" + i: mode 3 is row 2, child 2 and GameModelCloset2. Row 0 is skipped because
// the first mode has no lock. Safe to call again, since the unlock steps run only while the
// preference is still 0.
void ShopManager::GetModelLevelIsOpen() {
    engine::Object* chooser = GameModePanel.Get();
    const int level = engine::Preferences::GetInt("MadelLevelId");
    const auto& modes = LoadGameModeXML::AllGameMode;
    // Stays false while the table is empty, which keeps Update trying.
    locksApplied_ = !modes.empty();
    for (int i = 1; i <= 3 && i < static_cast<int>(modes.size()); ++i) {
        const std::string key = "GameModelCloset" + std::to_string(i);
        const int need = modes[i].Madelid;
        engine::Object* button = Child(chooser, i);
        engine::Object* cover = Child(button, 0);
        if (level < need) {
            // A mode opened once stays open even if the medal level is now lower: with level 3, a
            // need of 5 and the preference at 1, the cover stays off.
            const bool openedBefore = engine::Preferences::GetInt(key) > 0;
            if (cover) cover->SetActive(!openedBefore);
            if (!openedBefore) {
                // The picture from the table is used only if its name is a plain asset name; an
                // unknown medal or any other name falls back to the stock picture.
                const MadelLevelItem* medal = LoadPlayerLevelXML::FindByMadelId(need);
                const std::string picture =
                    std::string("MadelPic/") + (medal && IsPlainAssetName(medal->iconpath) ? medal->iconpath : "madelImage38.png");
                if (engine::Object* image = Child(cover, 0)) {
                    if (auto* i2 = image->GetComponent<engine::ui::Image>())
                        if (auto sprite = engine::Assets::Load<engine::Sprite>(picture)) i2->SetSprite(*sprite);
                    // We ship no medal art: the picture carries the medal's name as well.
                    if (engine::Object* name = Child(image, 0))
                        if (auto* t = name->GetComponent<engine::ui::Text>()) t->SetText(medal ? medal->ShownName() : "");
                }
            }
            continue;
        }
        if (cover) cover->SetActive(false);
        // First unlock only: the preference is stored, the button's children 1 and 2 swap and the
        // new-mode badge appears. Later passes skip this, so a badge the player has already
        // cleared by opening the chooser does not come back.
        if (engine::Preferences::GetInt(key) <= 0) {
            engine::Preferences::SetInt(key, 1);
            Show(engine::Handle<engine::Object>(Child(button, 1)), false);
            Show(engine::Handle<engine::Object>(Child(button, 2)), true);
            if (engine::Object* badge = Child(GameModelChooseButton.Get(), 6)) badge->SetActive(true);
            engine::Log::Info(kTag, "gamemodel2" + std::to_string(i));
        }
    }
    // The random choice follows the third row. The test comes after the loop so that a mode
    // unlocked in this very pass counts. It only takes the cover away; nothing here puts it on.
    if (engine::Preferences::GetInt("GameModelCloset2") >= 1)
        if (engine::Object* cover = Child(Child(chooser, 4), 0)) cover->SetActive(false);
}

// Applies the same rule as GetModelLevelIsOpen without touching the chooser, so the two must
// change together. Mode 3 reads GameModelCloset2 and row 2: with a need of 12 and level 10 it is
// locked until that preference is set. While the table is empty no mode counts as locked.
bool ShopManager::IsModeLocked(int mode) {
    if (mode == 5) return IsModeLocked(3);
    const auto& modes = LoadGameModeXML::AllGameMode;
    if (mode < 2 || mode > 4 || mode > static_cast<int>(modes.size())) return false;
    const int i = mode - 1;
    if (engine::Preferences::GetInt("GameModelCloset" + std::to_string(i)) > 0) return false;
    return engine::Preferences::GetInt("MadelLevelId") < modes[static_cast<size_t>(i)].Madelid;
}

const MadelLevelItem* ShopManager::ModeOpeningMedal(int mode) {
    // Uses the same mode that IsModeLocked(5) falls back to, so the medal named in the tip is the
    // one that lifts the lock.
    if (mode == 5) mode = kTowerMode;
    const auto& modes = LoadGameModeXML::AllGameMode;
    if (mode < 1 || mode > static_cast<int>(modes.size())) return nullptr;
    return LoadPlayerLevelXML::FindByMadelId(modes[static_cast<size_t>(mode - 1)].Madelid);
}

void ShopManager::ShowModeLockedTip(int mode) {
    // A player told only to "raise the medal" cannot tell how far: the tip names the medal.
    const MadelLevelItem* medal = ModeOpeningMedal(mode);
    std::string tip = LanguageAutoSet::GetLang(kModeLockedText, "提升勋章等级解锁该模式");
    if (medal) {
        tip = LanguageAutoSet::GetLang(kModeLockedByMedalText, "达到{0}解锁该模式");
        // The 3 is the length of "{0}". A translation without the placeholder is shown as it is,
        // and without a known medal the general text above stays.
        if (const size_t at = tip.find("{0}"); at != std::string::npos) tip.replace(at, 3, medal->ShownName());
    }
    ShowTipTextDelay(tip, 2.0f);
}

void ShopManager::OpenChooseChangeMode(engine::Object* tile) {
    // Kept as a handle because the grid destroys its tiles when it builds a page; SureShowChange
    // looks the tile up again and changes no trial if it is gone.
    ChooseItem = tile;
    if (engine::Object* panel = choosePanel.Get()) panel->SetActive(true);
}

// Reached from a tile click while a trial of its kind has 2 or more left. With the counter at 0,
// later clicks on that kind go straight to ChooseMode instead of asking again. The panel closes
// even when there is no tile to select.
void ShopManager::SureShowChange() {
    engine::Object* tile = ChooseItem.Get();
    ShopItemInfo* info = tile ? tile->GetComponent<ShopItemInfo>() : nullptr;
    if (info && info->sopItem) {
        // The trial ends here for good: its stored old item is dropped too, so the menu's
        // preview cannot bring it back over the item chosen now.
        if (info->sopItem->type == 2) {
            engine::Preferences::SetInt("PlayerModeTimes", 0);
            engine::Preferences::SetInt("OldPlayerMode", 0);
        } else if (info->sopItem->type == 1) {
            engine::Preferences::SetInt("StageModeTimes", 0);
            engine::Preferences::SetInt("OldStageMode", 0);
        }
        // Selecting comes after the trial is cleared. On the bag page ChooseMode also stores the
        // item as the one worn.
        info->ChooseMode();
    }
    if (engine::Object* panel = choosePanel.Get()) panel->SetActive(false);
}

void ShopManager::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
