/*
 * Tests the medal ladder that LoadPlayerLevelXML reads from LevelMadel.xml: its rows, the lookup
 * of the player's current level, and the strength maximum that a level sets. Most tests write a
 * small ladder, spawn the reader and let a few frames pass before looking at the static madelList.
 * The last one reads the ladder and the game modes from the source tree and checks the rules that
 * the other reward code relies on.
 */
#include <algorithm>
#include "SourceData.h"
#include <string>

#include "core/CoreTestData.h"
#include "core/GameData.h"
#include "core/LoadGameModeXML.h"
#include "core/LoadingController.h"
#include "lobby/TimerController.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/StrengthPanelController.h"

using namespace tumble;

namespace {

// The id fixes the range, (id - 1) * 100 to id * 100, so neighbouring ids touch: level 2 runs from
// 100 to 200. The maximum strength is text so that a test can pass a value that is not a number.
std::string Level(int id, int type, const std::string& maxStrength = "20") {
    const std::string i = std::to_string(id);
    return "<l Madelid=\"" + i + "\" type=\"" + std::to_string(type) + "\" madelName=\"n" + i + "\" level=\"" + i +
           "\" iconPath=\"m" + i + "\" everyWin1=\"30\" everyWin2=\"20\" everyWin3=\"10\" everyWin4=\"0\" "
           "everyWin5=\"-5\" minCredit=\"" + std::to_string((id - 1) * 100) + "\" maxCredit=\"" +
           std::to_string(id * 100) + "\" isDowngrade=\"1\" goldNum=\"2\" maxStrength=\"" + maxStrength + "\"/>";
}

class RewardsMadelLevel : public coretest::DataWorld {
protected:
    // Each call spawns another reader over a newly written file; the list is filled only once the
    // frames have run.
    void Load(const std::string& rows) {
        WriteData("LevelMadel.xml", "<LevelMadel>" + rows + "</LevelMadel>");
        Spawn<LoadPlayerLevelXML>();
        Frames(3);
    }
};

TEST_F(RewardsMadelLevel, LadderRowsAndCurrentLevel) {
    Load(Level(1, 1) + Level(2, 1, "25") + Level(3, 2, "30"));
    ASSERT_EQ(LoadPlayerLevelXML::madelList.size(), 3u);
    const MadelLevelItem& second = LoadPlayerLevelXML::madelList[1];
    EXPECT_EQ(second.madelname, "n2");
    EXPECT_EQ(second.iconpath, "m2");
    EXPECT_EQ(second.every5, -5);
    EXPECT_EQ(second.mincredit, 100);
    EXPECT_EQ(second.maxcredit, 200);
    EXPECT_EQ(second.maxStrength, 25);
    EXPECT_EQ(LoadingController::loadingEpr, 1);

    struct Case {
        bool stored;
        int id;
        int expected;  // 0: no current level
    };
    // A missing key, a stored 0, a negative id and an id past the last row must all give a null
    // row. Ids start at 1, so 0 can stand for null in the comparison below.
    for (const Case& c : {Case{false, 0, 0}, Case{true, 0, 0}, Case{true, -1, 0}, Case{true, 3, 3}, Case{true, 4, 0}}) {
        // Removing the key first keeps the stored id of the case before from hiding the case in
        // which nothing is stored.
        engine::Preferences::DeleteKey("MadelLevelId");
        if (c.stored) engine::Preferences::SetInt("MadelLevelId", c.id);
        const MadelLevelItem* row = LoadPlayerLevelXML::GetMadelLevelItem();
        EXPECT_EQ(row ? row->madelid : 0, c.expected) << c.id;
    }
}

TEST_F(RewardsMadelLevel, BadRowKeepsTheLevelsBeforeItAndReloadStartsOver) {
    Load(Level(1, 1) + Level(2, 1) + Level(3, 2));
    engine::LogCapture log;
    // Reading stops at the second row, whose maximum strength is not a number, so the sound third
    // row is lost too. The size of 1 also shows that the three rows of the first load were dropped
    // and not added to.
    Load(Level(1, 1) + Level(2, 1, "many") + Level(3, 2));
    ASSERT_EQ(LoadPlayerLevelXML::madelList.size(), 1u);
    EXPECT_EQ(LoadingController::loadingEpr, 1);
    EXPECT_EQ(log.Count("Exception path=" + dataDir() + "/LevelMadel.xml www.text="), 1);
}

TEST_F(RewardsMadelLevel, RegenerationStepStopsAtTheMaximum) {
    Load(Level(1, 1));
    engine::Preferences::SetInt("MadelLevelId", 1);
    StrengthPanelController* panel = Spawn<StrengthPanelController>("Strength");
    TimerController* clock = Spawn<TimerController>("Timer");
    struct Case {
        int before, after;
        bool stops;
    };
    // The level's maximum is 20. A step from 14 gives 15 and the clock runs on; a step from 19
    // reaches 20 and stops it. A strength already above the maximum, 26 here, is neither raised
    // nor cut down.
    for (const Case& c : {Case{14, 15, false}, Case{19, 20, true}, Case{20, 20, true}, Case{26, 26, true}}) {
        engine::Preferences::SetInt("MyStrength", c.before);
        clock->StartStengthTimeIEnumerator();
        panel->SetStrengthTextNum(1);
        EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), c.after) << c.before;
        // Three frames of one second follow, so a running clock must change StrengthTime; an
        // unchanged value means that the step stopped it.
        const int tick = TimerController::StrengthTime;
        Frames(3, 1.0f);
        EXPECT_EQ(TimerController::StrengthTime == tick, c.stops) << c.before;
        clock->StopStrengthAdd();
        // StrengthTime is static, so it is set back by hand for the next case.
        TimerController::StrengthTime = 0;
    }
}

TEST_F(RewardsMadelLevel, PackagedLadderCoversEveryReachableCredit) {
    engine::Files::SetDataDir(testutil::SourceDataDir());
    engine::LogCapture log;
    Spawn<LoadPlayerLevelXML>();
    Spawn<LoadGameModeXML>();
    Frames(3);
    EXPECT_EQ(log.Count("Exception"), 0);
    const auto& ladder = LoadPlayerLevelXML::madelList;
    ASSERT_GE(ladder.size(), 2u);
    EXPECT_EQ(ladder.front().mincredit, 0);
    int strongestCost = 0;
    for (const GameModeItem& mode : LoadGameModeXML::AllGameMode) strongestCost = std::max(strongestCost, mode.LessStrength);
    for (size_t i = 0; i < ladder.size(); ++i) {
        const MadelLevelItem& row = ladder[i];
        SCOPED_TRACE("level " + std::to_string(row.madelid));
        // Ids run 1, 2, 3 in list order without gaps, so the level above or below a row is its
        // neighbour in the list.
        EXPECT_EQ(row.madelid, static_cast<int>(i) + 1);
        EXPECT_LT(row.mincredit, row.maxcredit);
        // A full bar pays for at least two matches of the most expensive mode.
        EXPECT_GE(row.maxStrength, 2 * strongestCost);
        const int worst = std::min({row.every1, row.every2, row.every3, row.every4, row.every5});
        if (i == 0) {
            EXPECT_GE(worst, 0) << "the first level cannot lose credit below 0";
        }
        // A level that can lose credit must drop the player back, and one drop must land in the
        // level below's range.
        if (worst < 0) {
            EXPECT_GT(row.isDowngrade, 0);
            // A player at the very bottom of a level loses the most ground: with a loss of 50 at
            // 100, over a level of 0 to 100, the credit lands on 50. A loss as wide as the lower
            // level could skip past it.
            EXPECT_LT(-worst, ladder[i - 1].maxcredit - ladder[i - 1].mincredit);
        }
        if (i + 1 < ladder.size()) {
            // Ranges must touch, since a gap would leave credits that belong to no level.
            EXPECT_EQ(row.maxcredit, ladder[i + 1].mincredit);
            EXPECT_LE(row.type, ladder[i + 1].type);
        }
    }
    // No mode may ask for a level above the top of the ladder, because no player could ever enter
    // it.
    for (const GameModeItem& mode : LoadGameModeXML::AllGameMode)
        EXPECT_LE(mode.Madelid, ladder.back().madelid);
}

}  // namespace
