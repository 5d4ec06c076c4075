#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/DebugBuild.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopItem.h"
#include "records/StatisticalDataManager.h"
#include "lobby/MainPlayAndStageController.h"
#include "lobby/MainSceneController.h"
#include "match/MainUIInputController.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using engine::Preferences;
using tumble::MainPlayAndStageController;
using tumble::MainUIInputController;
namespace names = tumble::names;

constexpr float kFrame = 1.0f / 60.0f;

class MenuPreview : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
    /// Opens the menu; three frames let it start, read its tables and redraw the previews.
    static MainPlayAndStageController* OpenMenu() {
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        for (int i = 0; i < 3; ++i) World::Frame(kFrame);
        return MainPlayAndStageController::instance.Get();
    }
    using World = engine::World;

    /// The skin texture the model wears, by its name ("Skin12"); "" when it wears none.
    static std::string WornSkin(const MainPlayAndStageController& preview) {
        Object* body = &preview.playmode->transform().GetChild(1)->object();
        auto* skinned = body->GetComponentInChildren<engine::SkinnedMeshRenderer>();
        if (!skinned || !skinned->sharedMaterial() || !skinned->sharedMaterial()->mainTexture) return "";
        EXPECT_EQ(skinned->sharedMaterial()->mainTexture,
                  engine::Assets::Load<engine::Image>(names::kSkinTexturePrefix + skinned->sharedMaterial()->mainTexture->name))
            << "the texture is the shop's own";
        return skinned->sharedMaterial()->mainTexture->name;
    }
    /// The names of the shown head looks and ball looks.
    static std::vector<std::string> ShownHeads(const MainPlayAndStageController& preview) {
        std::vector<std::string> shown;
        const engine::Transform& model = preview.playmode->transform();
        for (int i = 2; i < model.childCount(); ++i)
            if (model.GetChild(i)->object().activeSelf()) shown.push_back(model.GetChild(i)->object().name());
        return shown;
    }
    static std::vector<std::string> ShownBalls(const MainPlayAndStageController& preview) {
        std::vector<std::string> shown;
        for (engine::Transform* look : preview.stagemode->transform().GetChild(0)->children())
            if (look->object().activeSelf()) shown.push_back(look->object().name());
        return shown;
    }
    static engine::ui::InputField* NameField() {
        Object* o = Object::Find(std::string(names::kCanvas) + "/" + names::kNameField);
        return o ? o->GetComponent<engine::ui::InputField>() : nullptr;
    }
};

// The menu shows what is equipped, follows every change the lobby asks it to redraw, and keeps
// its look for an id the catalogue does not know.
TEST_F(MenuPreview, TheModelAndTheStandFollowTheEquippedItems) {
    Preferences::SetInt("MyPlayerMode", 12);
    Preferences::SetInt("MyStageMode", 3);
    MainPlayAndStageController* preview = OpenMenu();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(WornSkin(*preview), "Skin12");
    EXPECT_EQ(ShownHeads(*preview), std::vector<std::string>{"Head12"});
    EXPECT_EQ(ShownBalls(*preview), std::vector<std::string>{"BallImage3"});

    struct Step {
        int skin, ball;
        const char* worn;
        std::vector<std::string> heads, balls;
    };
    const Step steps[] = {
        {17, 6, "Skin17", {"Head17"}, {"BallImage6"}},
        {11, 1, "Skin11", {}, {"BallImage1"}},  // a skin without a head look hides the last one
        {999, 0, "Skin11", {}, {"BallImage1"}},  // unknown ids: both previews stay as they were
        {16, 2, "Skin16", {}, {"BallImage2"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "skin " << s.skin << " ball " << s.ball);
        Preferences::SetInt("MyPlayerMode", s.skin);
        Preferences::SetInt("MyStageMode", s.ball);
        preview->SetPlaymode();
        preview->SetStagemode();
        EXPECT_EQ(WornSkin(*preview), s.worn);
        EXPECT_EQ(ShownHeads(*preview), s.heads);
        EXPECT_EQ(ShownBalls(*preview), s.balls);
    }
}

// A trial item that has run out gives way to the owned item it replaced, in the preferences
// the match reads and on disk, once: the next start of the game and the next menu leave it so.
TEST_F(MenuPreview, AnExpiredTrialReequipsTheOwnedItemAndClearsItsKeys) {
    struct Case {
        const char* what;
        int equipped, old, times;
        int equippedAfter, oldAfter, timesAfter;
    };
    const Case cases[] = {
        {"the last trial match is played", 14, 11, 1, 11, 0, 0},
        {"trial matches are left", 14, 11, 2, 14, 11, 2},
        {"no trial ever", 14, 0, 1, 14, 0, 1},
        {"a trial given up in the shop", 14, 11, 0, 14, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        Preferences::DeleteAll();
        Preferences::SetInt("MyPlayerMode", c.equipped);
        Preferences::SetInt("OldPlayerMode", c.old);
        Preferences::SetInt("PlayerModeTimes", c.times);
        // The ball's trial keys by the same rule, with ball ids.
        Preferences::SetInt("MyStageMode", c.equipped - 10);
        Preferences::SetInt("OldStageMode", c.old > 0 ? c.old - 10 : 0);
        Preferences::SetInt("StageModeTimes", c.times);
        MainPlayAndStageController* preview = OpenMenu();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(WornSkin(*preview), "Skin" + std::to_string(c.equippedAfter));
        EXPECT_EQ(ShownBalls(*preview), std::vector<std::string>{"BallImage" + std::to_string(c.equippedAfter - 10)});

        // A restart: the preferences come back from the writable folder.
        engine::World::Reset();
        Preferences::Unload();
        for (int menu = 0; menu < 2; ++menu) {
            SCOPED_TRACE(menu == 0 ? "after a restart" : "after the next menu");
            EXPECT_EQ(Preferences::GetInt("MyPlayerMode"), c.equippedAfter);
            EXPECT_EQ(Preferences::GetInt("OldPlayerMode"), c.oldAfter);
            EXPECT_EQ(Preferences::GetInt("PlayerModeTimes"), c.timesAfter);
            EXPECT_EQ(Preferences::GetInt("MyStageMode"), c.equippedAfter - 10);
            EXPECT_EQ(Preferences::GetInt("OldStageMode"), c.oldAfter > 0 ? c.oldAfter - 10 : 0);
            EXPECT_EQ(Preferences::GetInt("StageModeTimes"), c.timesAfter);
            OpenMenu();
        }
    }
}

TEST_F(MenuPreview, ANameKeepsItsFirstTenNarrowOrFiveWideCharactersWithoutWhitespace) {
    struct Case {
        const char* what;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"twelve narrow letters", "abcdefghijkl", "abcdefghij"},
        {"six wide characters", "小熊忍者国王", "小熊忍者国"},
        {"a wide character that just fits", "abcdefgh王", "abcdefgh王"},
        {"a wide character one too wide", "abcdefghi王", "abcdefghi"},
        {"code 254 is narrow, 255 wide", "\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00ff", "\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00ff"},
        {"code 255 one too wide", "\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00ff", "\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe\u00fe"},
        {"spaces count, then go", "a b c d e f", "abcde"},
        {"tabs, breaks and wide spaces go", "P\ti\u3000p\u00a0!\n", "Pip!"},
        {"nothing but spaces", "   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MainUIInputController::FitName(c.typed), c.kept);
    }
}

// The name field of the menu: the first menu stores the default name, a later one shows the
// saved name, and what is typed is held to the rule and is what the match start stores.
TEST_F(MenuPreview, TheMenuNameFieldGivesTheFirstNameAndHoldsWhatIsTyped) {
    OpenMenu();
    engine::ui::InputField* field = NameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Preferences::GetString("Name"), "玩家");
    EXPECT_EQ(field->text(), "") << "the default name shows as the placeholder, so typing replaces it";
    EXPECT_TRUE(field->placeholder->enabled());
    OpenMenu();
    EXPECT_EQ(NameField()->text(), "");
    EXPECT_EQ(Preferences::GetString("Name"), "玩家");

    Preferences::SetString("Name", "Pip");
    OpenMenu();
    field = NameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Pip");

    field->SetText("");
    EXPECT_EQ(Preferences::GetString("Name"), "Pip");
    engine::ui::EventSystem::SetSelected(&field->object());
    for (char32_t c : engine::utf8::Decode("Pip the Great!")) engine::ui::EventSystem::InjectText(engine::utf8::Encode(c));
    EXPECT_EQ(field->text(), "PiptheGrea") << "a space dropped at once leaves room for a letter";
    engine::ui::EventSystem::SetSelected(nullptr);
    EXPECT_EQ(Preferences::GetString("Name"), "Pip") << "stored only when a match starts";

    Preferences::SetInt("MyStrength", 99);
    Object* start = Object::Find(names::kMenuStartButton);
    ASSERT_NE(start, nullptr);
    start->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(Preferences::GetString("Name"), "PiptheGrea");
}

// The menu's bookkeeping: the unlock counts are recounted when it opens, the overlay lists the
// statistics by label, and the medal field stores whole numbers only.
TEST_F(MenuPreview, TheMenuRecountsUnlocksListsStatisticsAndSetsTheMedalLevel) {
    Preferences::SetString("initSkins", "11");
    Preferences::SetString("initBalls", "1");
    for (auto [id, type] : {std::pair{1, 1}, {11, 2}, {12, 2}, {14, 2}, {3, 1}}) {
        auto item = std::make_shared<tumble::ShopItem>();
        item->ItemId = id;
        item->type = type;
        tumble::BagXMLloadManager::BagItemList.push_back(item);
    }
    tumble::StatisticalDataManager::InitManager();
    tumble::StatisticalDataManager::instance->sdi.round = 7;
    tumble::MainSceneController::isFirstLoad = true;
    OpenMenu();
    EXPECT_FALSE(tumble::MainSceneController::isFirstLoad);
    EXPECT_EQ(tumble::StatisticalDataManager::instance->sdi.unLockSkin, 2);
    EXPECT_EQ(tumble::StatisticalDataManager::instance->sdi.unLockBall, 1);

    auto* scene = Object::Find(names::kMainSceneController)->GetComponent<tumble::MainSceneController>();
    Object* panel = scene->datapanel.Get();
    Object* button = Object::Find(std::string(names::kCanvas) + "/" + names::kDataPanelButton);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), names::kDataPanel);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    button->GetComponent<engine::ui::Button>()->Press();
    ASSERT_TRUE(panel->activeSelf());
    const std::string shown = panel->GetComponentInChildren<engine::ui::Text>()->text();
    EXPECT_NE(shown.find("游戏局数:7\n"), std::string::npos) << shown;
    button->GetComponent<engine::ui::Button>()->Press();
    EXPECT_FALSE(panel->activeSelf());

    // The medal field is a development aid: a release build neither shows it nor hears it.
    EXPECT_EQ(panel->transform().Find(names::kMedalField) != nullptr, tumble::kDebugTools);
    // Without the field the level stays what the lobby's medal commit stored.
    const int stored = tumble::kDebugTools ? 12 : Preferences::GetInt("MadelLevelId");
    for (const char* text : {"12", "abc", "", "3.5", "4x", "-"}) {
        scene->Input_End(text);
        EXPECT_EQ(Preferences::GetInt("MadelLevelId"), stored) << text;
    }
}

TEST_F(MenuPreview, StatisticsLinesTakeEveryPieceWithAColon) {
    const auto label = [](const std::string& name) { return name == "round" ? std::string("局") : std::string(); };
    EXPECT_EQ(tumble::MainSceneController::StatisticsLines(R"({"round":3,"b","ranks":"12"})", label),
              "局:3\n:1 2\n");
}

// The overlay shows each statistic as a player reads it: no raw fractions, no "null", times as
// hours, minutes and seconds, the latest places only.
TEST_F(MenuPreview, StatisticsShowWholeNumbersTimesAndPlacesAsAPlayerReadsThem) {
    struct Case {
        const char* name;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"onlinetime", "270.0197", "4分30秒"},
        {"onlinetime", "59.6", "1分0秒"},
        {"livetime", "3725", "1小时2分5秒"},
        {"towertime", "0", "0秒"},
        {"movedistance", "1234.56", "1235"},
        {"round", "3", "3"},
        {"gold", "-40", "-40"},
        {"brushpasscount", "1e+06", "1000000"},
        {"ranks", "null", "-"},
        {"ranks", "\"\"", "-"},
        {"ranks", "\"312\"", "3 1 2"},
        {"lastmanranks", "\"123451234512\"", "…3 4 5 1 2 3 4 5 1 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tumble::MainSceneController::StatisticValue(c.name, c.stored), c.shown) << c.name << " " << c.stored;
}

}  // namespace
