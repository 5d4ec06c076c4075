/*
 * Tests how a finished match moves the player's credit and medal level, and how the result screen
 * previews that move. A test stores a credit and level with Start, fills the static score list
 * with Finish, and then runs either the lobby's commit or the preview over the same data. The
 * commit adds the credit for the player's place, stores credit and level, tells the listeners and
 * empties the list, so a second commit finds nothing to add. The preview must show the same change
 * while leaving the preferences and the list as they were, because the lobby commits them later.
 */
#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/MissionCounter.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/HostFixture.h"
#include "host/HostRecords.h"
#include "host/ZQSDKController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "rewards/GameOverMadelLevel.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/RecordsForHost.h"
#include "rewards/MadelCredit.h"
#include "rewards/MadelLevelController.h"

using namespace tumble;

namespace {

// The shown level is ten times the id so that a test can tell which of the two was used. First to
// fourth place are worth 30, 20, 10 and 0 on every row; only the value of fifth place varies.
MadelLevelItem Level(int id, int min, int max, int downgrade, int every5) {
    MadelLevelItem row;
    row.madelid = id;
    row.level = id * 10;
    row.madelname = "L" + std::to_string(id);
    row.iconpath = "madel" + std::to_string(id);
    row.every1 = 30;
    row.every2 = 20;
    row.every3 = 10;
    row.every4 = 0;
    row.every5 = every5;
    row.mincredit = min;
    row.maxcredit = max;
    row.isDowngrade = downgrade;
    return row;
}

/// A ladder of three touching levels: the first without downgrade, the other two with it.
class MedalCommit : public hosttest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Fifth place costs 5 on the first level and 50 on the others. As each level is 100 wide,
        // one loss drops the player by one level at most.
        LoadPlayerLevelXML::madelList = {Level(1, 0, 100, 0, -5), Level(2, 100, 200, 1, -50), Level(3, 200, 300, 1, -50)};
        engine::Preferences::SetString("Name", "Pip");
        creditEvents = events->AddEventListener(tumble::kMissionCounterEvent, [this](const EventArg& code, const EventArg& value,
                                                                          const EventArg&) {
            // Other counters share this event, so only code 3, the credit gained, is recorded.
            if (code.ToText() == "3") credits.push_back(value.ToText());
        });
    }

    /// The last match's score list: the player at `place` among `entries`, bots elsewhere.
    static void Finish(int place, int entries = 5) {
        PlayerScoreController::scoreList.clear();
        // Places count from 1, so a place of 0 matches no entry and leaves the player out, and 0
        // entries gives the empty list of a lobby start without a match.
        for (int i = 1; i <= entries; ++i) {
            auto entry = std::make_shared<PlayerScore>();
            entry->isPlayer = i == place;
            entry->isAI = !entry->isPlayer;
            entry->pName = entry->isPlayer ? "Pip" : "Bot" + std::to_string(i);
            PlayerScoreController::scoreList.push_back(entry);
        }
    }

    static void Start(int credit, int level) {
        engine::Preferences::SetInt("PlayerCredit", credit);
        // A level of 0 removes the key, which is the state of a new player; the credit is stored
        // in either case.
        if (level) engine::Preferences::SetInt("MadelLevelId", level);
        else engine::Preferences::DeleteKey("MadelLevelId");
    }

    // Makes a new view for each call, as each lobby start does, so anything that keeps a match
    // from being committed twice has to live outside the view.
    MadelLevelController* Commit() {
        auto* view = engine::Object::Create("MedalView")->AddComponent<MadelLevelController>();
        view->nowCreditText = engine::ui::CreateUiObject("Credit", nullptr)->AddComponent<engine::ui::Text>();
        view->madelSliver = engine::ui::CreateUiObject("Bar", nullptr)->AddComponent<engine::ui::Slider>();
        view->CommitMatchCredit();
        return view;
    }

    std::vector<std::string> credits;
    EventHandler creditEvents;
};

TEST_F(MedalCommit, PlaceMovesCreditAndLevel) {
    struct Case {
        const char* what;
        int credit, level, place, entries;
        int expectedCredit, expectedLevel;
        bool rankUp;
    };
    // The row is found from the credit, and the new credit decides the move. From 80, second place
    // gives 100, which equals the first level's maxcredit and goes up to 2; from 120, fifth place
    // gives 70, below mincredit 100, and goes down to 1. From 290, first place gives 320: there is
    // no fourth level, so 3 stays, yet the rank-up event is still sent.
    const Case cases[] = {
        {"new player, no match", 0, 0, 0, 0, 0, 1, false},
        {"first place", 0, 1, 1, 5, 30, 1, false},
        {"fourth place is worth nothing", 50, 1, 4, 5, 50, 1, false},
        {"reaching maxcredit goes up", 80, 1, 2, 5, 100, 2, true},
        {"exactly mincredit stays", 0, 1, 4, 5, 0, 1, false},
        {"a shared edge belongs to the earlier row, which goes up", 90, 2, 3, 5, 100, 2, true},
        {"inside a level stays", 150, 2, 3, 5, 160, 2, false},
        {"below the range goes down", 120, 2, 5, 5, 70, 1, false},
        {"no downgrade keeps the level, the credit goes negative", 2, 1, 5, 5, -3, 1, false},
        {"up from the last level stays", 290, 3, 1, 5, 320, 3, true},
        {"sixth place is worth nothing", 150, 2, 6, 6, 150, 2, false},
        {"missing from the list is worth nothing", 150, 2, 0, 5, 150, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through the whole table, so what the earlier cases recorded is cleared
        // before each new one.
        host->analytics.clear();
        credits.clear();
        Start(c.credit, c.level);
        Finish(c.place, c.entries);
        MadelLevelController* view = Commit();
        // The fallback of -999 lets a missing key fail the check instead of passing for a credit
        // of 0.
        EXPECT_EQ(engine::Preferences::GetInt("PlayerCredit", -999), c.expectedCredit);
        EXPECT_EQ(engine::Preferences::GetInt("MadelLevelId"), c.expectedLevel);
        EXPECT_EQ(view->nowCreditText->text(), std::to_string(c.expectedCredit));
        const std::vector<std::string> up{"event rank_up_01 label=" + std::to_string(c.expectedLevel)};
        // Only a move up is reported; going down or staying must leave the analytics empty.
        EXPECT_EQ(host->analytics, c.rankUp ? up : std::vector<std::string>{});
        // The daily counter of credit gained is told at every lobby start, a change of 0 too.
        EXPECT_EQ(credits, std::vector<std::string>{std::to_string(c.expectedCredit - c.credit)});
        EXPECT_TRUE(PlayerScoreController::scoreList.empty()) << "a match is committed once";
    }
}

// The place is the player's own entry, however a bot is named.
TEST_F(MedalCommit, ABotWithThePlayersNameDoesNotGiveItsPlace) {
    Start(150, 2);
    Finish(1);
    // The fourth entry is a bot that now shares the stored name. Taking its place would add 0 and
    // leave 150, while the player's own first place gives 180.
    PlayerScoreController::scoreList[3]->pName = "Pip";
    Commit();
    EXPECT_EQ(engine::Preferences::GetInt("PlayerCredit"), 180);
}

TEST_F(MedalCommit, DownFromTheFirstLevelKeepsIt) {
    // The fixture's first level has no downgrade, so it is switched on here to reach the case of a
    // drop with no level beneath.
    LoadPlayerLevelXML::madelList[0].isDowngrade = 1;
    Start(2, 1);
    Finish(5);
    Commit();
    EXPECT_EQ(engine::Preferences::GetInt("PlayerCredit"), -3);
    EXPECT_EQ(engine::Preferences::GetInt("MadelLevelId"), 1);
    EXPECT_TRUE(host->analytics.empty());
}

TEST_F(MedalCommit, ASecondLobbyStartCommitsNothingMore) {
    Start(150, 2);
    Finish(1);
    Commit();
    Commit();
    // 150 plus one win of 30; a second payment for the same match would give 210.
    EXPECT_EQ(engine::Preferences::GetInt("PlayerCredit"), 180);
}

// A credit that no range holds (an edited save, a ladder that changed) clamps to the nearest
// end of the ladder and the commit goes on.
TEST_F(MedalCommit, ACreditOutsideEveryRowStandsOnTheFirstOrLastRow) {
    // Fourth place is worth 0 on the last row, so 5000 is unchanged. First place adds 30 to -40,
    // and the result of -10 is still below the ladder; the stored level of 2 gives way to the
    // first row's.
    const struct {
        int credit, level, place;
        int expectedRow;
        int expectedCredit, expectedLevel;
    } cases[] = {
        {5000, 3, 4, 3, 5000, 3},  // above the last row: the last row, up stays on it
        {-40, 2, 1, 1, -10, 1},    // below the first row: the first row's changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credit);
        const MadelLevelItem* row = MadelCredit::RowByCredit(c.credit, c.level);
        // Stops the test on a null row, since the next line reads through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->madelid, c.expectedRow);
        Start(c.credit, c.level);
        Finish(c.place);
        Commit();
        EXPECT_EQ(engine::Preferences::GetInt("PlayerCredit"), c.expectedCredit);
        EXPECT_EQ(engine::Preferences::GetInt("MadelLevelId"), c.expectedLevel);
    }
}

TEST_F(MedalCommit, ALevelChangeReportsTheRoleToTheChannel) {
    engine::Object* login = engine::Object::Create("Login");
    login->AddComponent<ZQSDKController>();
    // The channel controller and the holder of the player's records sit on the same object, and
    // the records must be in place before a commit reports a role.
    login->AddComponent<HostRecordsHolder>()->records = std::make_shared<RecordsForHost>();
    for (const auto& [credit, level, place, reports] :
         std::vector<std::tuple<int, int, int, int>>{{80, 1, 2, 1}, {150, 2, 1, 0}, {120, 2, 5, 1}}) {
        host->calls.clear();
        Start(credit, level);
        Finish(place);
        Commit();
        ASSERT_EQ(host->CallCount("submitExtraData"), reports) << credit;
        if (reports) {
            // The report has to be the last call the host saw, because the arguments are taken
            // from the end of the list.
            const auto& args = host->calls.back().args;
            ASSERT_EQ(args.size(), 10u);
            // The fifth argument is the level shown to players, not the id: 20 after the move to
            // level 2 and 10 after the move to level 1.
            EXPECT_EQ(std::get<std::string>(args[4]), std::to_string(engine::Preferences::GetInt("MadelLevelId") * 10));
        }
    }
}

/// The result screen's view with its animated number and burst.
class MedalPreview : public MedalCommit {
protected:
    GameOverMadelLevel* MakeView() {
        engine::Object* root = engine::ui::CreateUiObject("ResultMedal", nullptr);
        // The root stays inactive while the view is put together, because the preview starts as
        // soon as it is activated and needs its text, bar and burst by then. The tests activate it
        // after Start and Finish.
        root->SetActive(false);
        auto* view = root->AddComponent<GameOverMadelLevel>();
        engine::Object* number = engine::ui::CreateUiObject("Credit", &root->transform());
        view->nowCreditText = number->AddComponent<engine::ui::Text>();
        // The number and the burst each get their own animator with a clip of a tenth of a second,
        // so the sequence ends well within the frames a test runs.
        number->AddComponent<engine::Animator>()->SetController(GameOverMadelLevel::PlayController(0.1f));
        engine::Object* burst = engine::ui::CreateUiObject("boom", &root->transform());
        burst->AddComponent<engine::Animator>()->SetController(GameOverMadelLevel::PlayController(0.1f));
        burst->SetActive(false);
        view->boom = burst->GetComponent<engine::Animator>();
        view->madelSliver = engine::ui::CreateUiObject("Bar", &root->transform())->AddComponent<engine::ui::Slider>();
        view->madelImage = engine::ui::CreateUiObject("Medal", &root->transform());
        return view;
    }
};

TEST_F(MedalPreview, ShowsTheChangeAndStoresNothing) {
    // The state is 0 for staying, 1 for up and 2 for down. Inside a level the bar shows the credit
    // as a share of the row's maxcredit: 180 / 200 = 0.9, and 55 / 100 = 0.55 after the loss of 5.
    const struct {
        const char* what;
        int credit, level, place;
        int state;
        float barEnd;
        int shownCredit;
    } cases[] = {
        {"inside the level", 150, 2, 1, 0, 0.9f, 180},
        {"up", 180, 2, 1, 1, 1.0f, 210},
        {"down", 110, 2, 5, 2, 1.0f, 60},
        {"a loss on a level without downgrade shows at once", 60, 1, 5, 0, 0.55f, 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.credit, c.level);
        Finish(c.place);
        GameOverMadelLevel* view = MakeView();
        view->object().SetActive(true);
        // The direction is known as soon as the view is active, before any frame has run, and the
        // burst is shown only if the level changes.
        EXPECT_EQ(view->levelChangeState, c.state);
        EXPECT_EQ(view->nowCreditText->text(), std::to_string(c.credit)) << "the old credit first";
        EXPECT_EQ(view->boom->object().activeSelf(), c.state != 0);
        // Enough frames for the number, the bar and the burst to finish; the checks below are
        // about the final picture.
        Frames(150);
        EXPECT_EQ(view->nowCreditText->text(), std::to_string(c.shownCredit));
        EXPECT_NEAR(view->madelSliver->value(), c.barEnd, 1e-4f);
        EXPECT_FALSE(view->boom->object().activeSelf()) << "the burst ends hidden";
        // The stored credit and level must still be the old ones, or the lobby's commit would add
        // the match a second time.
        EXPECT_EQ(engine::Preferences::GetInt("PlayerCredit"), c.credit);
        EXPECT_EQ(engine::Preferences::GetInt("MadelLevelId"), c.level);
        EXPECT_EQ(PlayerScoreController::scoreList.size(), 5u) << "the lobby still commits it";
        EXPECT_TRUE(host->analytics.empty());
        EXPECT_TRUE(credits.empty());
        engine::Object::Destroy(&view->object());
        // The frame lets the destroyed view go before the next case builds its own.
        Frames(1);
    }
}

// The bar climbs by a hundredth a frame and lands on its target, never past it.
TEST_F(MedalPreview, TheBarClimbsToItsTarget) {
    Start(110, 2);
    Finish(3);  // 120 of 200: from 0.55 to 0.6
    GameOverMadelLevel* view = MakeView();
    view->object().SetActive(true);
    EXPECT_NEAR(view->madelSliver->value(), 0.55f, 1e-4f);
    std::vector<float> seen;
    // The climb from 0.55 to 0.6 needs about five steps, so sixty frames also show that the bar
    // stays on its target afterwards.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        seen.push_back(view->madelSliver->value());
    }
    EXPECT_NEAR(seen.back(), 0.6f, 1e-4f);
    for (size_t i = 1; i < seen.size(); ++i) {
        // The limit is slightly above a hundredth to allow for float rounding.
        EXPECT_LE(seen[i] - seen[i - 1], 0.0101f);
        EXPECT_LE(seen[i], 0.6f + 1e-4f);
    }
    // Counts the values strictly between start and target. Steps of a hundredth pass near 0.56,
    // 0.57, 0.58 and 0.59, while a bar that jumped straight to the end would give none.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float v) { return v > 0.5501f && v < 0.5999f; }), 2);
}

}  // namespace
