/*
 * Loads game mode tables from XML and checks both the lists they fill and the answers a mode gives
 * from its row. Rows are written as structs, turned into XML text and read back by the real
 * loader, so the attribute names and the parsing are tested together. The loader fills static
 * lists, and a model made with just a mode number finds its row there, which is why loading comes
 * before any query. The last test runs the packaged files of three languages through the same
 * loader.
 */
#include <string>
#include "SourceData.h"
#include <tuple>
#include <vector>

#include "CoreTestData.h"
#include "core/GameData.h"
#include "core/GameModel.h"
#include "core/LoadGameModeXML.h"
#include "core/LoadingController.h"
#include "engine/Files.h"
#include "engine/Log.h"

using namespace tumble;

namespace {

// Rows are filled by position, so the order of these fields must match the constants below;
// swapping two of the ints would still compile.
struct Row {
    int type, cannon, groundscale, gearprop, stageprop, tigerprop, dieout, rankkill, gameaward, gametime, endaward,
        hitMin, hitMax, less;
    std::string tip;
};

// Writes one element. The box count is fixed at 1 and Madelid repeats the type, as the rows do not
// vary them. The tip goes in unescaped, so it must not contain quotes or markup characters.
std::string Element(const Row& r) {
    auto a = [](const char* n, int v) { return std::string(n) + "=\"" + std::to_string(v) + "\" "; };
    return "<m " + a("type", r.type) + a("cannon", r.cannon) + a("groundscale", r.groundscale) +
           a("gearprop", r.gearprop) + a("stageprop", r.stageprop) + a("tigerprop", r.tigerprop) +
           a("dieout", r.dieout) + a("rankkill", r.rankkill) + a("gameaward", r.gameaward) +
           a("gametime", r.gametime) + a("endaward", r.endaward) + a("hitMinGold", r.hitMin) +
           a("hitMaxGold", r.hitMax) + a("LessStrength", r.less) + a("magicbox", 1) + a("Madelid", r.type) +
           "tip=\"" + r.tip + "\"/>";
}

class CoreGameMode : public coretest::DataWorld {
protected:
    // Returns after three frames, which the loader needs to finish; the lists are not checked
    // before that.
    void Load(const std::vector<Row>& rows) {
        std::string text = "<GameMode>";
        for (const Row& r : rows) text += Element(r);
        WriteData("GameMode.xml", text + "</GameMode>");
        Spawn<LoadGameModeXML>();
        Frames(3);
    }
};

// The two rows of type 2 differ in every field except the type, so a query answered from the wrong
// one cannot go unnoticed. The type 5 row is filled with ones and nines, so any answer taken from
// it would stand out against the expected zeros.
const Row kMode1{1, 0, 1, 0, 1, 1, 0, 1, 0, 180, 0, 1, 3, 5, "one"};
const Row kMode2{2, 0, 1, 1, 0, 0, 1, 0, 1, 0, 20, 2, 4, 6, "two"};
const Row kMode2Again{2, 1, 0, 0, 1, 1, 0, 1, 0, 90, 0, 7, 8, 9, "two again"};
const Row kMode5{5, 1, 1, 1, 1, 1, 1, 1, 1, 60, 9, 9, 9, 9, "five"};
const Row kMode3{3, 1, 0, 0, 0, 0, 0, 1, 0, 150, 0, 2, 4, 6, "three"};

TEST_F(CoreGameMode, FirstRowOfEachModeAnswersAndOtherTypesOnlyJoinTheFullList) {
    Load({kMode1, kMode2, kMode2Again, kMode5, kMode3});
    ASSERT_EQ(LoadGameModeXML::AllGameMode.size(), 5u);
    // The full list keeps file order and duplicates, so index 2 is the second row of type 2, while
    // the lookup by mode below returns the first.
    EXPECT_EQ(LoadGameModeXML::AllGameMode[2].tip, "two again");
    EXPECT_EQ(LoadGameModeXML::AllGameMode[3].type, 5);
    EXPECT_EQ(LoadGameModeXML::GameMode2.size(), 2u);
    ASSERT_NE(LoadGameModeXML::GetGameModeItem(2), nullptr);
    EXPECT_EQ(LoadGameModeXML::GetGameModeItem(2)->tip, "two");
    EXPECT_EQ(LoadGameModeXML::GetGameModeItem(4), nullptr);
    // Type 5 was in the file and is in the full list, yet the lookup refuses it just like type 4,
    // which has no row at all.
    EXPECT_EQ(LoadGameModeXML::GetGameModeItem(5), nullptr);
    EXPECT_EQ(LoadGameModeXML::GetGameModeItem(0), nullptr);
    EXPECT_EQ(LoadingController::loadingEpr, 1);
}

TEST_F(CoreGameMode, QueriesAnswerFromTheModesRow) {
    Load({kMode1, kMode2, kMode2Again, kMode5, kMode3});
    EXPECT_EQ(GameModel().mode(), 1);  // a mode made without one plays mode 1's row

    // The flags follow the row's fields from cannon to gameaward in order. Mode 3, for instance,
    // has cannon 1 and rankkill 1 and zeros between, so tower and hitDown are true and the rest
    // are false.
    struct Expect {
        int mode;
        bool tower, scale, gear, prop, slot, alive, hitDown, reward;
        int countDown, strength, minGold, maxGold, endAward;
    };
    const Expect none{0, false, false, false, false, false, false, false, false, 0, 0, 0, 0, 0};
    // With no row a model must answer false or 0 to everything and not fail, so these cases differ
    // only in their mode number.
    auto noRow = [&](int mode) {
        Expect e = none;
        e.mode = mode;
        return e;
    };
    for (const Expect& e : {Expect{1, false, true, false, true, true, false, true, false, 180, 5, 1, 3, 0},
                            Expect{2, false, true, true, false, false, true, false, true, 0, 6, 2, 4, 20},
                            Expect{3, true, false, false, false, false, false, true, false, 150, 6, 2, 4, 0},
                            noRow(4), noRow(5), noRow(0)}) {
        const GameModel model(e.mode);
        SCOPED_TRACE("mode " + std::to_string(e.mode));
        EXPECT_EQ(model.IsNeedTower(), e.tower);
        EXPECT_EQ(model.IsNeedScale(), e.scale);
        EXPECT_EQ(model.IsNeedGear(), e.gear);
        // Shares the gear expectation on purpose: both queries are answered from the same field.
        EXPECT_EQ(model.IsNeedKill(), e.gear);
        EXPECT_EQ(model.IsNeedProp(), e.prop);
        EXPECT_EQ(model.IsNeedSlotMachine(), e.slot);
        EXPECT_EQ(model.IsAliveWayToWin(), e.alive);
        EXPECT_EQ(model.IsHitDownWayToWin(), e.hitDown);
        EXPECT_EQ(model.IsNeedRewardInScene(), e.reward);
        EXPECT_EQ(model.needCountDown(), e.countDown);
        EXPECT_EQ(model.GetModeStrength(), e.strength);
        EXPECT_EQ(model.GetRandomMinGold(), e.minGold);
        EXPECT_EQ(model.GetRandomMaxGold(), e.maxGold);
        EXPECT_EQ(model.IsNeedEndAward(), e.endAward);
        // The countdown alone cannot tell a missing row, since mode 2 has a real row with a game
        // time of 0. Its strength of 6 marks it as present.
        EXPECT_EQ(model.GetModeItem() == nullptr, e.countDown == 0 && e.strength == 0);
    }
}

TEST_F(CoreGameMode, EveryPackagedLanguageListsModesOneToFourWithTheSameRules) {
    engine::Files::SetDataDir(testutil::SourceDataDir());
    std::vector<std::vector<GameModeItem>> copies;
    for (const char* folder : {"", "/English", "/ChineseTraditional"}) {
        GameData::languagePathPrefix = folder;
        engine::LogCapture log;
        Spawn<LoadGameModeXML>();
        Frames(3);
        EXPECT_EQ(log.Count("Exception"), 0) << folder;
        // Three loads run in one test and each must end with four rows, so a load has to replace
        // the static list and not add to it. It also stops the test before the indexing below
        // could run past the end.
        ASSERT_EQ(LoadGameModeXML::AllGameMode.size(), 4u) << folder;
        for (int i = 0; i < 4; ++i) {
            const GameModeItem& row = LoadGameModeXML::AllGameMode[i];
            EXPECT_EQ(row.type, i + 1);
            EXPECT_FALSE(row.tip.empty());
            EXPECT_GT(row.LessStrength, 0);
            EXPECT_LE(row.hitMinGold, row.hitMaxGold);
            EXPECT_GE(row.magicbox, 1);
        }
        // Copied because the next language's load overwrites the static list.
        copies.push_back(LoadGameModeXML::AllGameMode);
    }
    for (size_t c = 1; c < copies.size(); ++c) {
        for (int i = 0; i < 4; ++i) {
            // The first folder's rows serve as the reference. Local copies are taken so that the
            // tips can be blanked without touching the saved lists.
            GameModeItem a = copies[0][i], b = copies[c][i];
            EXPECT_NE(a.tip, b.tip) << "tips are translated";
            a.tip = b.tip = "";
            EXPECT_EQ(std::make_tuple(a.cannon, a.gourdscale, a.gearprop, a.gametime, a.tigerprop, a.Madelid,
                                      a.hitMinGold, a.hitMaxGold, a.LessStrength, a.endaward, a.magicbox),
                      std::make_tuple(b.cannon, b.gourdscale, b.gearprop, b.gametime, b.tigerprop, b.Madelid,
                                      b.hitMinGold, b.hitMaxGold, b.LessStrength, b.endaward, b.magicbox));
        }
    }
}

}  // namespace
