/*
 * Checks how ball size levels are read from XML, bought with gold under a medal tier, and shown on
 * the panel, dial and red dot. The table tests fill the statics of LoadStageAndBallXML from text
 * and reset them at the end; the panel tests push rows in directly and use hand-built widgets.
 * SetLevelModelScale draws the level stored in Preferences, and SetNextLevelStage stores the new
 * level and gold at once but leaves the display to an animation. Frames must therefore run before
 * the panel shows a bought level.
 */
#include <string>
#include "SourceData.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/XmlLoader.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "records/LoadStageAndBallXML.h"
#include "lobby/StageAndBallController.h"
#include "match/ThrowBallFactory.h"
#include "records/LoadPlayerLevelXML.h"

namespace {

using engine::Object;
using engine::Preferences;
using tumble::LoadStageAndBallXML;
using tumble::StageAndBallController;

// Hands the parsed document to the reader, which fills static lists shared between tests, so
// callers reset them when done.
bool Read(LoadStageAndBallXML& reader, const std::string& text) {
    return tumble::XmlLoader::ParseAndDeliver(text, [&](pugi::xml_document& d) { reader.AnalyzingXML(d); }, "sizes.xml");
}

TEST(SizeTable, ThePackagedTableHoldsFortyLevelsThatGrowAndCostGold) {
    auto text = engine::Files::ReadText(std::string(testutil::SourceDataDir()) + "/StageAndBallScaleXML.xml");
    ASSERT_TRUE(text);
    LoadStageAndBallXML reader;
    ASSERT_TRUE(Read(reader, *text));
    ASSERT_EQ(LoadStageAndBallXML::ballList1.size(), 40u);
    for (int level = 1; level <= 40; ++level) {
        const tumble::StageAndBallItem* row = LoadStageAndBallXML::FindLevel(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_GE(row->levelModel, 1) << level;
        // One level's growth has to end where the next row begins, or the picture would jump after
        // a step. Level 40 has no successor and is left out of both checks.
        if (level < 40) {
            EXPECT_GT(row->cost, 0) << level;
            EXPECT_FLOAT_EQ(row->nextModeScale, LoadStageAndBallXML::FindLevel(level + 1)->modeScale) << level;
        }
    }
    EXPECT_FLOAT_EQ(LoadStageAndBallXML::FindLevel(1)->modeScale, 1.0f);
    EXPECT_FALSE(LoadStageAndBallXML::ballList2.empty());
    LoadStageAndBallXML::ResetStatics();
}

TEST(SizeTable, ABrokenRowKeepsTheRowsBeforeItAndOtherTypesAreDropped) {
    LoadStageAndBallXML reader;
    // Reading stops at the row whose levelModel is 'x': were it merely skipped, id 3 would make
    // ballList1 two long. The type 3 row is dropped, and the type 2 row reaches ballList2 even
    // without a maxScale.
    Read(reader,
         "<t><a id='1' type='1' levelModel='1' level='1' modeScale='1' nextModeScale='1.1' maxScale='2' cost='10'/>"
         "<a id='7' type='3' levelModel='1' level='1' modeScale='1' nextModeScale='1' cost='0'/>"
         "<a id='41' type='2' levelModel='1' level='1' modeScale='1.2' nextModeScale='1.3' cost='5'/>"
         "<a id='2' type='1' levelModel='x' level='2' modeScale='1.1' nextModeScale='1.2' maxScale='2' cost='20'/>"
         "<a id='3' type='1' levelModel='1' level='3' modeScale='1.2' nextModeScale='1.3' maxScale='2' cost='30'/></t>");
    ASSERT_EQ(LoadStageAndBallXML::ballList1.size(), 1u);
    EXPECT_EQ(LoadStageAndBallXML::ballList1[0].cost, 10);
    ASSERT_EQ(LoadStageAndBallXML::ballList2.size(), 1u);
    EXPECT_EQ(LoadStageAndBallXML::ballList2[0].id, 41);
    LoadStageAndBallXML::ResetStatics();
}

/// The size panel with its button (label child 0, medal child 1), price, pips, pointer and the
/// red dot, over a small table: levels 1 to 40, level n costs 10 n, carries 1 + n / 20 balls;
/// medal levels 1 (tier 1) and 2 (tier 2), so level 2 needs tier 2.
class SizeUpgrade : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Scales run from 1.0 at level 1 to 1.975 at level 40, and a row's nextModeScale is the
        // following row's modeScale. Integer division gives 1 ball up to level 19, 2 from 20 to 39
        // and 3 at 40.
        for (int n = 1; n <= 40; ++n)
            LoadStageAndBallXML::ballList1.push_back({.id = n, .type = 1, .levelModel = 1 + n / 20, .level = n,
                                                      .modeScale = 1.0f + 0.025f * static_cast<float>(n - 1),
                                                      .nextModeScale = 1.0f + 0.025f * static_cast<float>(n),
                                                      .cost = 10 * n});
        // Levels above 2 have no medal row and so need tier 0. The medal level saved below has
        // tier 2, which is enough for both rows.
        tumble::LoadPlayerLevelXML::madelList = {{.madelid = 1, .type = 1, .madelname = "青铜I"},
                                                 {.madelid = 2, .type = 2, .madelname = "白银I"}};
        Preferences::SetInt("MadelLevelId", 2);
        Object* canvas = engine::ui::CreateCanvas();
        Object* panel = engine::ui::CreateUiObject("Panel", &canvas->transform());
        sizes = panel->AddComponent<StageAndBallController>();
        Object* frame = engine::ui::CreateUiObject("Frame", &panel->transform());
        // Created before Percent so that it is child 0 of the frame, where the grow test looks for
        // the scaled picture.
        engine::ui::CreateUiObject("Ball", &frame->transform());
        percent = engine::ui::CreateUiObject("Percent", &frame->transform())->AddComponent<engine::ui::Text>();
        sizes->stageimage1 = frame;
        sizes->lefttext = engine::ui::CreateUiObject("Price", &panel->transform())->AddComponent<engine::ui::Text>();
        button = engine::ui::CreateUiObject("Buy", &panel->transform())->AddComponent<engine::ui::Button>();
        label = engine::ui::CreateUiObject("Label", &button->object().transform())->AddComponent<engine::ui::Text>();
        medal = engine::ui::CreateUiObject("Medal", &button->object().transform());
        sizes->leftbutton = button;
        Object* pips = engine::ui::CreateUiObject("Pips", &panel->transform());
        for (int i = 0; i < 3; ++i) engine::ui::CreateUiObject("Pip", &pips->transform());
        sizes->StageBallMax = pips;
        sizes->scalePointer = engine::ui::CreateUiObject("Pointer", &panel->transform());
        Object* upgradeButton = engine::ui::CreateUiObject("UpgradeButton", &canvas->transform());
        red = engine::ui::CreateUiObject("Red", &upgradeButton->transform());
        dot = upgradeButton->AddComponent<tumble::CheakBallUpButtionController>();
        dot->redButton = red;
    }
    int ShownPips() const {
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += sizes->StageBallMax->transform().GetChild(i)->object().activeSelf() ? 1 : 0;
        return shown;
    }

    StageAndBallController* sizes = nullptr;
    tumble::CheakBallUpButtionController* dot = nullptr;
    engine::ui::Text* percent = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Button* button = nullptr;
    Object* medal = nullptr;
    Object* red = nullptr;
};

TEST_F(SizeUpgrade, AFreshSaveShowsLevelOneAndTheStepFeedsTheMatchsBallSizeAndCount) {
    Preferences::SetInt("Gold", 25);
    sizes->SetLevelModelScale(0);
    EXPECT_EQ(Preferences::GetInt("stagemodelId"), 1);
    EXPECT_EQ(percent->text(), "100%");
    EXPECT_EQ(sizes->lefttext->text(), "10");
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(red->activeSelf());

    ASSERT_TRUE(sizes->SetNextLevelStage());
    // Stored with its charge at the press, before any of the animation has run.
    EXPECT_EQ(Preferences::GetInt("stagemodelId"), 2);
    EXPECT_EQ(Preferences::GetInt("Gold"), 15);
    EXPECT_FALSE(button->interactable()) << "the button waits for the animation";
    EXPECT_FLOAT_EQ(tumble::ThrowBallFactory::GetGameModelScale(Preferences::GetInt("stagemodelId")), 1.025f);

    // Long enough for the animation to end. The step cost 10 of the 25 gold, and the refreshed
    // panel now judges the remaining 15 against level 2.
    Frames(90);
    EXPECT_EQ(percent->text(), "102.5%");
    EXPECT_FALSE(button->interactable()) << "15 gold is less than level 2's price of 20";
    EXPECT_FALSE(red->activeSelf());
    EXPECT_EQ(Preferences::GetInt("Gold"), 15) << "the end of the animation charges nothing more";

    // Level 39 to 40: the row's ball count becomes the match's, and the last level stops there.
    Preferences::SetInt("stagemodelId", 39);
    Preferences::SetInt("Gold", 390);
    // The panel was not redrawn after the jump to 39, so the press has to work from the stored
    // level. 390 gold pays 10 * 39 exactly, and ballNum comes from the new row: 1 + 40 / 20 = 3,
    // where row 39 would give 2.
    ASSERT_TRUE(sizes->SetNextLevelStage());
    EXPECT_EQ(Preferences::GetInt("Gold"), 0);
    EXPECT_EQ(Preferences::GetInt("stagemodelId"), 40);
    EXPECT_EQ(Preferences::GetInt("ballNum"), 3);
    Frames(90);
    EXPECT_EQ(ShownPips(), 3);
    EXPECT_EQ(label->text(), "已达最大");
    EXPECT_FALSE(button->interactable());
    // 5000 covers the 400 that row 40 lists, so the refusal comes from the last level and not from
    // the gold.
    Preferences::SetInt("Gold", 5000);
    EXPECT_FALSE(sizes->SetNextLevelStage()) << "a press at 40 raises nothing";
    EXPECT_EQ(Preferences::GetInt("stagemodelId"), 40);
    EXPECT_EQ(Preferences::GetInt("Gold"), 5000);
}

TEST_F(SizeUpgrade, TooLittleGoldOrTooLowATierRefusesThePressAndSaysWhy) {
    struct Case {
        const char* what;
        int level, gold, medalLevel;
        bool buys, medalShown;
        const char* label;
    };
    // Level 1 costs 10, so 10 buys and 9 does not. At level 2, 1000 gold cannot make up for tier
    // 1. Level 3 has no medal row and medal level 0 matches none, so tier 0 meets tier 0 and 30
    // gold pays the 30.
    const Case cases[] = {
        {"gold equal to the price", 1, 10, 2, true, false, "放大"},
        {"one gold short", 1, 9, 2, false, false, "放大"},
        {"tier 1 below level 2's tier 2", 2, 1000, 1, false, true, "才可变大"},
        {"no medal row needs tier 0", 3, 30, 0, true, false, "放大"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::SetInt("stagemodelId", c.level);
        Preferences::SetInt("Gold", c.gold);
        Preferences::SetInt("MadelLevelId", c.medalLevel);
        sizes->SetLevelModelScale(0);
        EXPECT_EQ(button->interactable(), c.buys);
        EXPECT_EQ(red->activeSelf(), c.buys);
        EXPECT_EQ(medal->activeSelf(), c.medalShown);
        EXPECT_EQ(label->text(), c.label);
        dot->GetBallupPanel();
        EXPECT_EQ(red->activeSelf(), c.buys) << "the lobby's red dot agrees with the panel";

        // Called directly and not through the button, so the method itself has to refuse even when
        // the button is disabled.
        EXPECT_EQ(sizes->SetNextLevelStage(), c.buys);
        EXPECT_EQ(Preferences::GetInt("stagemodelId"), c.buys ? c.level + 1 : c.level);
        EXPECT_EQ(Preferences::GetInt("Gold"), c.buys ? c.gold - 10 * c.level : c.gold);
        // Lets a bought step finish its animation, so its late refresh cannot fall into the next
        // case.
        Frames(90);
    }
}

TEST_F(SizeUpgrade, LeavingDuringTheAnimationKeepsTheBoughtLevel) {
    Preferences::SetInt("Gold", 100);
    sizes->SetLevelModelScale(0);
    ASSERT_TRUE(sizes->SetNextLevelStage());
    Frames(10);
    // The panel goes ten frames into the grow, so nothing bought may depend on the animation's
    // end. After the unload the values have to come from storage: level 2 and 100 - 10 = 90 gold.
    Object::Destroy(&sizes->object());
    Frames(90);
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("stagemodelId"), 2);
    EXPECT_EQ(Preferences::GetInt("Gold"), 90);
}

// The grow after a bought step: the picture reaches the new size in the first 0.5 s and is held
// there by beats of 0.3, 0.2 and 0.1 s, the panel refreshes at 1.1 s; meanwhile the dial sways
// through T+3, T-3, T+2, T-2, T-2 (0.3, 0.3, 0.2, 0.1, 0.1 s) round the new angle T and stays there.
TEST_F(SizeUpgrade, TheGrowHoldsTheNewSizeOverFourBeatsWhileTheDialSwaysInFiveSteps) {
    Preferences::SetInt("Gold", 1000);
    sizes->SetLevelModelScale(0);
    ASSERT_TRUE(sizes->SetNextLevelStage());
    const float t = StageAndBallController::PointerAngle(1.025f);
    engine::Transform& picture = sizes->stageimage1->transform().GetChild(0)->object().transform();
    // Samples sit at the ends of the five sway steps (0.3, 0.6, 0.8, 0.9 and 1.0 s), then shortly
    // before and after the refresh at 1.1 s.
    const struct {
        float at;       // s after the press
        float pointer;  // degrees about z
        bool refreshed;
    } samples[] = {{0.3f, t + 3.0f, false}, {0.6f, t - 3.0f, false}, {0.8f, t + 2.0f, false},
                   {0.9f, t - 2.0f, false}, {1.0f, t - 2.0f, false}, {1.08f, t - 2.0f, false}, {1.2f, t - 2.0f, true}};
    // Short frames keep a sample close to its turning point: 6 degrees in 0.3 s is 0.04 degrees a
    // frame on average, well within the 0.25 tolerated.
    const float dt = 0.002f;
    float now = 0.0f;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.at);
        // Adding 0.5 rounds to the nearest frame, since a quotient just under 150 would be cut to
        // 149. Time is then advanced by the frames really run, so rounding does not pile up.
        const int frames = static_cast<int>((s.at - now) / dt + 0.5f);
        Frames(frames, dt);
        now += static_cast<float>(frames) * dt;
        EXPECT_NEAR(sizes->scalePointer->transform().localEulerAngles().z, s.pointer, 0.25f);
        if (s.at >= 0.5f) EXPECT_NEAR(picture.localScale().x, 1.025f, 1e-4f) << "the new size is held";
        // After the refresh 1000 - 10 = 990 gold covers level 2's price of 20 and the tier is met,
        // so the button comes back.
        EXPECT_EQ(button->interactable(), s.refreshed) << "the button waits for the last beat";
        EXPECT_EQ(percent->text(), s.refreshed ? "102.5%" : "100%");
    }
}

TEST(SizeDial, ThePointerTurnsFromNinetyAtNormalSizeToMinusNinetyAtDouble) {
    EXPECT_FLOAT_EQ(StageAndBallController::PointerAngle(1.0f), 90.0f);
    EXPECT_FLOAT_EQ(StageAndBallController::PointerAngle(1.5f), 0.0f);
    EXPECT_FLOAT_EQ(StageAndBallController::PointerAngle(2.0f), -90.0f);
}

}  // namespace
