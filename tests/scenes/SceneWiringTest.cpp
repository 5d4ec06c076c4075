// The small behaviours the shipped scenes carry: button sounds, the match's pause menu, the
// explosion's clean-up, the shop grid's scrolling and the menu's globe walker.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/BoomScripts.h"
#include "arena/StagePropController.h"
#include "characters/MobileAction.h"
#include "core/GameData.h"
#include "core/AudioController.h"
#include "core/Names.h"
#include "core/SlerpMove.h"
#include "core/UIEventWithAudio.h"
#include "core/UScrollbarController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "records/ShopItem.h"
#include "lobby/ShopItemController.h"
#include "match/GameController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ReloadSceneManagerView.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
namespace names = tumble::names;

constexpr float kFrame = 0.02f;

Object* FindAny(engine::Transform& t, const std::string& name) {
    if (t.object().name() == name) return &t.object();
    for (engine::Transform* c : t.children())
        if (Object* o = FindAny(*c, name)) return o;
    return nullptr;
}
Object* FindAny(const std::string& name) {
    for (Object* root : Object::Roots())
        if (Object* o = FindAny(root->transform(), name)) return o;
    return nullptr;
}

class SceneWiring : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
    static void Load(int index) { engine::SceneManager::LoadSceneImmediate(index); }
};

// Every scene the command line and the pictures name opens by its name: two scenes sharing a
// build index left the later one's twin unreachable ("unknown scene MenuEnglish").
TEST_F(SceneWiring, EveryNamedSceneIsRegisteredUnderItsOwnIndex) {
    engine::LogCapture log;
    tumble::RegisterGameScenes();
    EXPECT_FALSE(log.Contains("takes build index")) << "a scene took another's index";
    for (const char* scene : {names::kMenuSettingsScene, names::kMenuMissionsScene, names::kMenuShopScene,
                              names::kMenuSizeUpgradeScene, names::kMenuLevelAwardsScene, names::kMenuRankListScene,
                              names::kMenuEnglishScene, names::kMenuSignInScene, names::kMenuWheelScene,
                              names::kMenuShareScene, names::kTowerViewScene, names::kFallRoadScene})
        EXPECT_TRUE(engine::SceneManager::Has(scene)) << scene;
}

TEST_F(SceneWiring, EveryButtonOfTheShippedScenesClicksWhenPressed) {
    for (int index : {names::kMenuIndex, names::kStage1Index, names::kTrainingIndex}) {
        SCOPED_TRACE(index);
        Load(index);
        Frames(2, kFrame);
        int buttons = 0;
        for (Object* root : Object::Roots())
            for (engine::ui::Button* b : root->GetComponentsInChildren<engine::ui::Button>(true)) {
                ++buttons;
                EXPECT_NE(b->object().GetComponent<tumble::UIEventWithAudio>(), nullptr) << b->object().name();
            }
        EXPECT_GT(buttons, 0);
    }
    // Tiles and mission rows are made from templates while the lobby runs.
    Load(names::kMenuIndex);
    Frames(2, kFrame);
    Object* tile = engine::Assets::Instantiate(names::kShopTileTemplate);
    ASSERT_NE(tile, nullptr);
    EXPECT_NE(tile->GetComponent<tumble::UIEventWithAudio>(), nullptr);

    // A press on the menu's settings button plays the tap clip at the button.
    while (tumble::AudioController::audioList.size() <= 20)
        tumble::AudioController::audioList.push_back(engine::AudioClip::Create(
            "clip" + std::to_string(tumble::AudioController::audioList.size()), std::vector<float>(100, 0.0f), 1, 44100));
    if (!tumble::AudioController::instance) Object::Create("Audio")->AddComponent<tumble::AudioController>();
    Frames(1, kFrame);
    Object* settings = FindAny(names::kSettingButton);
    ASSERT_NE(settings, nullptr);
    engine::Audio::ClearRecorded();
    engine::ui::PointerEventData press;
    auto* sound = settings->GetComponent<tumble::UIEventWithAudio>();
    ASSERT_NE(sound, nullptr);
    sound->OnPointerDown(press);
    ASSERT_FALSE(engine::Audio::Recorded().empty());
    EXPECT_EQ(engine::Audio::Recorded().back().clipName, tumble::AudioController::audioList[18]->name());
    EXPECT_EQ(engine::Audio::Recorded().back().objectName, names::kSettingButton);
}

// Every panel the game ships answers the keys: each close, back or cancel button is a button its
// panel declares (its back button; the slot machine's close, which starts the match, its main
// one), so no panel whose keys were forgotten needs the mouse.
TEST_F(SceneWiring, EveryCloseBackAndCancelButtonIsDeclaredByItsPanel) {
    auto isWayBack = [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* word : {"close", "back", "cancel"})
            if (name.find(word) != std::string::npos) return true;
        return false;
    };
    auto declaredBack = [](engine::ui::Button& b) {
        for (engine::Transform* t = &b.transform(); t; t = t->parent())
            if (auto* keys = t->object().GetComponent<engine::ui::PanelKeys>();
                keys && (keys->back.Get() == &b || keys->main.Get() == &b))
                return true;
        return false;
    };
    for (int index : {names::kLoadingIndex, names::kMenuIndex, names::kStage1Index, names::kTrainingIndex,
                      names::kSlotMachineIndex, names::kCapsuleStationIndex}) {
        SCOPED_TRACE(index);
        Load(index);
        Frames(2, kFrame);
        int checked = 0;
        for (Object* root : Object::Roots())
            for (engine::ui::Button* b : root->GetComponentsInChildren<engine::ui::Button>(true)) {
                if (!isWayBack(b->object().name())) continue;
                ++checked;
                EXPECT_TRUE(declaredBack(*b)) << b->object().name() << " under " << b->transform().parent()->object().name();
            }
        if (index != names::kLoadingIndex && index != names::kTrainingIndex) EXPECT_GT(checked, 0);
    }
}

TEST_F(SceneWiring, TheMatchsPauseMenuStopsTheMatchAndRestartsTheStage) {
    Load(names::kStage1Index);
    Frames(6, kFrame);
    ASSERT_TRUE(tumble::GameController::Instance);
    Object* pause = FindAny(names::kPauseButton);
    Object* menu = FindAny(names::kReloadSceneView);
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->activeSelf());
    auto click = [](const char* name) {
        Object* o = FindAny(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::ui::Button>()->onClick.Invoke();
    };

    // The mode introduction may hold its own pause meanwhile: the menu adds one and takes it back.
    tumble::GameController* game = tumble::GameController::Instance.Get();
    const int held = game->pauseCount();
    click(names::kPauseButton);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(game->pauseCount(), held + 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    click(names::kPauseButton);  // hidden behind the menu's shade; a second call adds nothing
    EXPECT_EQ(game->pauseCount(), held + 1);
    click(names::kPauseResumeButton);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(game->pauseCount(), held);

    click(names::kPauseButton);
    tumble::PlayerScoreController::scoreList.push_back(std::make_shared<tumble::PlayerScore>());
    click(names::kPauseRestartButton);
    EXPECT_TRUE(tumble::PlayerScoreController::scoreList.empty());
    EXPECT_EQ(game->pauseCount(), held);
    Frames(1, kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, names::kLoadingIndex);
}

// The two match stages and the training carry the vibration: a hit on the player shakes the
// phone, or a connected controller on the desktop.
TEST_F(SceneWiring, TheMatchesAndTheTrainingShakeOnAHit) {
    tumble::GameData::vibrateSwitch = true;
    for (int index : {names::kStage1Index, names::kStage2Index, names::kTrainingIndex}) {
        SCOPED_TRACE(index);
        Load(index);
        Frames(3, kFrame);
        tumble::MobileAction* shaker = tumble::MobileAction::instance.Get();
        ASSERT_NE(shaker, nullptr);
        engine::Handheld::ResetRecord();
        shaker->StartShake();
        EXPECT_EQ(engine::Handheld::vibrateCount(), 1);
    }
}

TEST_F(SceneWiring, ExplosionsLeaveNothingBehind) {
    tumble::RegisterBoomTemplate();
    Object* bombObject = Object::Create(names::kStageProperty);
    auto* prop = bombObject->AddComponent<tumble::StagePropController>();
    prop->useStageProp = true;
    prop->isUsePropBool = true;
    auto* bomb = Object::Create("player")->AddComponent<tumble::BoomScripts>();
    bomb->isPlayer = 4;
    Frames(1, kFrame);
    const size_t before = Object::Roots().size();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        bombObject->SetActive(true);
        bomb->BoomStageController();
        Frames(105, kFrame);  // 2.1 s: it has gone off
        EXPECT_GT(Object::Roots().size(), before) << "the flash is burning";
        Frames(60, kFrame);  // the count-down is over and the flash has faded
        EXPECT_EQ(Object::Roots().size(), before);
        ASSERT_TRUE(prop->isUsePropBool) << "usable again";
    }
}

TEST_F(SceneWiring, TheShopGridScrollsDownToItsLastRow) {
    Load(names::kMenuIndex);
    Frames(3, kFrame);
    Object* open = FindAny(names::kShopButton);
    ASSERT_NE(open, nullptr);
    open->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(2, kFrame);
    Object* view = Object::Find(std::string(names::kShopLayoutPath) + "/" + names::kShopScrollView);
    ASSERT_NE(view, nullptr);
    auto* scroll = view->GetComponent<engine::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    auto* forwarder = Object::Find(names::kShopLayoutPath)->GetComponent<tumble::UScrollbarController>();
    ASSERT_NE(forwarder, nullptr);
    EXPECT_EQ(forwarder->DragScorll.Get(), scroll);

    // Five rows of tiles: more than the view shows.
    std::vector<std::shared_ptr<tumble::ShopItem>> many;
    for (int i = 0; i < 18; ++i) {
        auto item = std::make_shared<tumble::ShopItem>();
        item->ItemId = 900 + i;
        item->type = 1;
        many.push_back(item);
    }
    tumble::ShopItemController* grid = tumble::ShopItemController::Instance.Get();
    grid->OpenShop(many);
    Frames(10, kFrame);
    auto* content = scroll->content.Get();
    ASSERT_EQ(content, grid->content->GetComponent<engine::ui::RectTransform>());
    engine::Transform* last = grid->content->transform().GetChild(17);
    const float lastY = last->localPosition().y;
    EXPECT_NEAR(lastY, tumble::ShopItemController::TilePosition(17).y, 0.01f);

    // A long upward drag on the panel, through the forwarder, scrolls until the last row shows.
    engine::ui::PointerEventData drag;
    drag.position = drag.pressPosition = {540.0f, 1500.0f};
    forwarder->OnBeginDrag(drag);
    for (int step = 1; step <= 20; ++step) {
        drag.delta = {0.0f, -100.0f};
        drag.position.y -= 100.0f;
        forwarder->OnDrag(drag);
    }
    forwarder->OnEndDrag(drag);
    Frames(60, kFrame);
    const float scrolled = content->anchoredPosition().y;
    EXPECT_GT(scrolled, 500.0f);
    EXPECT_NEAR(last->localPosition().y, lastY, 0.01f) << "tiles keep their place in the grid";
    const float lastBottom = lastY - 150.0f + scrolled;
    EXPECT_GE(lastBottom, -view->GetComponent<engine::ui::RectTransform>()->rect().height - 0.5f);

    // A page of one row does not scroll, and starts at the top.
    many.resize(3);
    grid->OpenShop(many);
    Frames(30, kFrame);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(SceneWiring, TheMenusGlobeCarriesAWalkerThatRestsBetweenWalks) {
    Load(names::kMenuIndex);
    Frames(2, kFrame);
    Object* walker = FindAny(names::kGlobeWalker);
    ASSERT_NE(walker, nullptr);
    auto* move = walker->GetComponent<tumble::SlerpMove>();
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->sunrise);
    ASSERT_TRUE(move->sunset);
    Object* earth = move->earthPos.Get();
    ASSERT_NE(earth, nullptr);
    const engine::Vector3 from = walker->transform().position();
    Frames(100, kFrame);  // two seconds into the first walk
    const engine::Vector3 mid = walker->transform().position();
    EXPECT_GT(glm::length(mid - from), 1.0f) << "it walks";
    const engine::Vector3 c = earth->transform().position();  // the panel has slid in meanwhile
    EXPECT_NEAR(glm::length(mid - c), glm::length(move->sunrise->transform().position() - c), 1.0f)
        << "on the globe's surface";
    Object* figure = walker->transform().Find("Figure") ? &walker->transform().Find("Figure")->object() : nullptr;
    ASSERT_NE(figure, nullptr);
    Frames(200, kFrame);  // the walk is over: resting
    EXPECT_EQ(move->state, 3);
    Frames(120, kFrame);  // two seconds later it walks on
    EXPECT_EQ(move->state, 2);
    Frames(10, kFrame);
    // The walker turns towards its goal; the flat figure stays square to the screen.
    const engine::Vector3 facing = figure->transform().rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(facing.z, 1.0f, 1e-3f);
}

}  // namespace
