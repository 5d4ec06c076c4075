/*
 * Drives the in-match score board through hits, eliminations, redraws and the final save, checking
 * list order, drawn rows and stored results. Entries live in the static
 * PlayerScoreController::scoreList, which the board controller sorts and draws into five text
 * rows. In modes 1 and 3 the order comes from hits, while mode 2 hands out places from the bottom
 * up as entries stop being alive. Tests set the mode first, then create entries, then change them
 * through AddScore or the isAlive flag; a credit updates the board at once, an uncredited fall
 * waits for the next frame. The second fixture adds the statistics and event objects, so a settled
 * place can be followed into the saved history.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/EventCenter.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "lobby/LobbyMatchRecorder.h"
#include "match/MatchResult.h"
#include "records/StatisticalDataManager.h"
#include "match/BallInfo.h"
#include "match/GameController.h"
#include "records/MatchSetup.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ScoreBoard.h"

namespace {

using tumble::BallInfo;
using tumble::GameController;
using tumble::PlayerScore;
using tumble::PlayerScoreController;

// Stored as the "Name" preference and also given to the player's entry, so a row text equal to it
// marks the player's row, unless a test gives a bot the same name on purpose.
constexpr const char* kPlayer = "Pip";

// A match stage as far as the score reads it: the match controller in play, the HUD's shown
// game panel holding the five board rows, and the board's controller.
class MatchScore : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Preferences::SetString("Name", kPlayer);
        // The player's entry takes its image from this preference, not from its image ID:
        // NewEntriesCarryTheirSlotSkinAndFlags passes ID 4 and expects 1107.
        engine::Preferences::SetInt("MyPlayerMode", 1107);
        game = engine::Object::Create("Game")->AddComponent<GameController>();
        GameController::Instance = game;
        game->updateGameState(tumble::RoundState::Playing);
        engine::Object* canvas = engine::ui::CreateCanvas();
        panel = engine::ui::CreateUiObject(tumble::names::kGamePanel, &canvas->transform());
        // The controller sits on the panel itself, so switching the panel off stops both drawing
        // and the per-frame ranking, which the hidden-panel tests rely on.
        board = panel->AddComponent<PlayerScoreController>();
        board->markList = tumble::ScoreBoard::Build(panel->transform());
    }

    /// The match plays `mode`, as its context says; the round is in play.
    void Mode(int mode) {
        // The context is replaced as a whole, so the round state has to be set again on the new
        // one. Entries are untouched, which lets a test change the mode halfway through.
        auto setup = std::make_shared<tumble::MatchSetup>();
        setup->mode = mode;
        game->context = std::make_shared<tumble::MatchContext>(setup);
        game->context->round = tumble::RoundState::Playing;
    }

    // The player at `playerSlot`, then bots "B0".."B3" on the remaining slots in rising order.
    void Entries(int playerSlot, int bots = 4) {
        // The list owns the entries and holds them by pointer, so these addresses survive sorting
        // but not scoreList.clear(). After clearing, empty bots as well and call Entries again
        // before using player or bots.
        player = &board->createScoreManager(kPlayer, playerSlot, false, 4);
        int slot = 1;
        for (int b = 0; b < bots; ++b, ++slot) {
            // Steps over the player's slot so that no two entries share one. With playerSlot 3 the
            // bots B0 to B3 get slots 1, 2, 4 and 5.
            if (slot == playerSlot) ++slot;
            this->bots.push_back(&board->createScoreManager("B" + std::to_string(b), slot, true, b));
        }
    }

    static std::vector<std::string> ListNames() {
        std::vector<std::string> out;
        for (const auto& e : PlayerScoreController::scoreList) out.push_back(e->pName);
        return out;
    }
    engine::ui::Text& RowText(int row) const { return *board->markList[row]->GetComponent<engine::ui::Text>(); }
    // The place icons switched on under a row, by index (0 is first place).
    std::vector<int> IconsOn(int row) const {
        // Collects all active icons instead of stopping at the first, so an icon left on from an
        // earlier draw makes the comparison fail.
        std::vector<int> on;
        engine::Transform* icons = board->markList[row]->transform().GetChild(0);
        for (int i = 0; i < icons->childCount(); ++i)
            if (icons->GetChild(i)->object().activeSelf()) on.push_back(i);
        return on;
    }
    // One-based position in the current list order, or 0 when the entry is not in it. This is
    // separate from rankID, which stays 0 until the survival board has placed the entry.
    static int Place(const PlayerScore* entry) {
        const auto& list = PlayerScoreController::scoreList;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == entry) return static_cast<int>(i) + 1;
        return 0;
    }
    // An elimination by a hit: the victim is out and the thrower is credited.
    static void Eliminate(PlayerScore* victim, PlayerScore* thrower) {
        // The flag has to fall before the credit: AddScore redraws the board at once, and that
        // redraw ranks whoever is no longer alive. The null ball makes the credit count in any
        // mode used here.
        victim->isAlive = false;
        thrower->AddScore(1, nullptr);
    }

    GameController* game = nullptr;
    engine::Object* panel = nullptr;
    PlayerScoreController* board = nullptr;
    PlayerScore* player = nullptr;
    // Indexed by bot number, not by slot or place, and only appended to by Entries.
    std::vector<PlayerScore*> bots;
};

// The key is the name followed by the slot, so "B0" in slot 2 becomes "B02". A slot of -1 adds
// nothing to the name, and that entry ends with image 0. New entries go to the back of the list.
TEST_F(MatchScore, NewEntriesCarryTheirSlotSkinAndFlags) {
    struct Case {
        std::string name;
        int index;
        bool isAI;
        int imageID;
        std::string key;
        int image;
    };
    const std::vector<Case> cases = {
        {"B0", 2, true, 0, "B02", 1103}, {"B1", 1, true, 1, "B11", 1102}, {"B2", 5, true, 2, "B25", 1106},
        {"B3", 4, true, 3, "B34", 1104}, {kPlayer, 3, false, 4, "Pip3", 1107}, {"odd", -1, true, 9, "odd", 0},
    };
    for (const Case& c : cases) {
        PlayerScore& e = board->createScoreManager(c.name, c.index, c.isAI, c.imageID);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e.pKey, c.key);
        EXPECT_EQ(e.pModeImage, c.image);
        EXPECT_EQ(e.pIndex, c.index);
        EXPECT_EQ(e.isAI, c.isAI);
        EXPECT_EQ(e.isPlayer, !c.isAI);
        EXPECT_TRUE(e.isAlive);
        EXPECT_EQ(e.score, 0);
        EXPECT_EQ(e.rankID, 0);
    }
    ASSERT_EQ(PlayerScoreController::scoreList.size(), cases.size());
    EXPECT_EQ(PlayerScoreController::scoreList.back()->pName, "odd");
}

// Who is credited with what, and the kill board's order after it.
TEST_F(MatchScore, KillBoardOrdersByHitsThenSlot) {
    enum Ball { kNone, kCannon, kThrown };
    struct Credit {
        // Indexes the bots vector when it is 0 or more, so it must stay below the four bots that
        // Entries creates.
        int who;  ///< -1 the player, else the bot's number
        int value;
        Ball ball;
    };
    struct Case {
        const char* what;
        int mode;
        int playerSlot;
        std::vector<Credit> credits;
        std::vector<std::string> order;
        int playerScore;
    };
    // In the first tie the player has slot 4, so the bots take 1, 2, 3 and 5. Player and B1 both
    // reach 3 hits, and B1 leads because slot 2 is below 4. In the mode 3 gear case B3 holds slot
    // 4 against the player's 5, so a counted throw would have put it first; its last place shows
    // the throw was ignored.
    const std::vector<Case> cases = {
        {"nobody hits: slot order", 1, 3, {}, {"B0", "B1", kPlayer, "B2", "B3"}, 0},
        {"tie on 3 hits: lower slot first", 1, 4,
         {{-1, 1, kThrown}, {-1, 1, kThrown}, {-1, 1, kThrown}, {1, 1, kThrown}, {1, 1, kThrown}, {1, 1, kNone}},
         {"B1", kPlayer, "B0", "B2", "B3"}, 3},
        {"tie, the player's slot lower", 1, 1, {{-1, 3, kNone}, {2, 3, kNone}}, {kPlayer, "B2", "B0", "B1", "B3"}, 3},
        {"mode 3: a thrown ball counts nothing", 3, 5, {{-1, 1, kThrown}}, {"B0", "B1", "B2", "B3", kPlayer}, 0},
        {"mode 3: a cannon ball counts", 3, 5, {{-1, 1, kCannon}}, {kPlayer, "B0", "B1", "B2", "B3"}, 1},
        {"mode 3: a gear credit without a ball counts", 3, 5, {{-1, 1, kNone}, {3, 1, kThrown}},
         {kPlayer, "B0", "B1", "B2", "B3"}, 1},
        {"mode 1: a thrown ball counts", 1, 5, {{-1, 1, kThrown}}, {kPlayer, "B0", "B1", "B2", "B3"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is static and outlives a single case, so it is emptied together with the
        // pointers into it.
        PlayerScoreController::scoreList.clear();
        bots.clear();
        Mode(c.mode);
        Entries(c.playerSlot);
        // The player was created first and so heads the raw list. This call sorts it, which is the
        // only sorting the case without credits gets.
        board->SetPlayerKillRank();
        engine::Object* ballObject = engine::Object::Create("Ball");
        auto* ball = ballObject->AddComponent<BallInfo>();
        for (const Credit& credit : c.credits) {
            // A single ball serves all credits, so its type is set anew before each one. Type 1
            // counts in mode 3 and type 2 does not.
            ball->rollerType = credit.ball == kCannon ? 1 : 2;
            PlayerScore* who = credit.who < 0 ? player : bots[credit.who];
            who->AddScore(credit.value, credit.ball == kNone ? nullptr : ball);
        }
        EXPECT_EQ(ListNames(), c.order);
        EXPECT_EQ(player->score, c.playerScore);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(RowText(row).text(), c.order[row]) << "row " << row;
            const bool isPlayer = c.order[row] == kPlayer;
            EXPECT_EQ(RowText(row).color().g, (isPlayer ? engine::Color::Yellow() : engine::Color::White()).g);
            EXPECT_EQ(IconsOn(row), std::vector<int>{row});
        }
        board->SaveRank();
        EXPECT_EQ(board->gameOverRank, Place(player));
    }
}

// Sorting and drawing are separate steps: a credit still moves the player from slot 5 to the
// front, while the rows keep their initial empty text.
TEST_F(MatchScore, WithoutAShownGamePanelTheKillOrderIsSortedButNotDrawn) {
    Mode(1);
    Entries(5);
    panel->SetActive(false);
    player->AddScore(1, nullptr);
    EXPECT_EQ(ListNames().front(), kPlayer);
    EXPECT_EQ(RowText(0).text(), "");
    EXPECT_TRUE(IconsOn(0).empty());
}

// An eliminated entry gets the number of entries still standing plus one. With five entries the
// first one out leaves four and takes place 5, the next takes 4. Rows list the eliminated from
// best place to worst, and the icon index is the place minus one.
TEST_F(MatchScore, SurvivalBoardShowsEliminationsWorstPlaceLast) {
    Mode(2);
    Entries(1);
    board->SetPlayerRank();
    EXPECT_EQ(RowText(0).text(), "");

    Eliminate(bots[2], player);
    EXPECT_EQ(bots[2]->rankID, 5);
    EXPECT_EQ(RowText(0).text(), "B2");
    EXPECT_EQ(IconsOn(0), std::vector<int>{4});

    Eliminate(bots[0], player);
    EXPECT_EQ(bots[0]->rankID, 4);
    EXPECT_EQ(RowText(0).text(), "B0");
    EXPECT_EQ(IconsOn(0), std::vector<int>{3});
    EXPECT_EQ(RowText(1).text(), "B2");
    EXPECT_EQ(IconsOn(1), std::vector<int>{4});
    EXPECT_EQ(RowText(2).text(), "");

    // A hit that eliminates nobody leaves the rows as they are.
    bots[1]->AddScore(1, nullptr);
    EXPECT_EQ(RowText(0).text(), "B0");
    EXPECT_EQ(IconsOn(0), std::vector<int>{3});
    EXPECT_EQ(RowText(1).text(), "B2");
    EXPECT_EQ(IconsOn(1), std::vector<int>{4});
    // The next place to hand out: five entries with two already ranked leave 3.
    EXPECT_EQ(board->rank, 3);
    // The ranked stand at the end of the list, worst last.
    EXPECT_EQ(Place(bots[0]), 4);
    EXPECT_EQ(Place(bots[2]), 5);
}

// B0 takes place 5, B3 place 4 and the player place 3. The player's own exit does not trigger the
// all-bots-out check, since B1 and B2 are alive.
TEST_F(MatchScore, PlayerOutWithTwoBotsAliveTakesThirdPlace) {
    Mode(2);
    Entries(2);
    board->SetPlayerRank();
    Eliminate(bots[0], bots[1]);
    Eliminate(bots[3], bots[1]);
    Eliminate(player, bots[2]);
    EXPECT_EQ(player->rankID, 3);
    EXPECT_EQ(Place(player), 3);
    EXPECT_EQ(RowText(0).text(), kPlayer);
    EXPECT_EQ(IconsOn(0), std::vector<int>{2});
    board->SaveRank();
    EXPECT_EQ(board->gameOverRank, 3);
    // Two bots still stand: the match goes on.
    Frames(2);
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
}

TEST_F(MatchScore, LastBotOutRanksThePlayerFirstAndEndsTheMatchOnceNextFrame) {
    Mode(2);
    Entries(3);
    board->SetPlayerRank();
    // These three take places 5, 4 and 3 in this order, leaving 2 for B2. The player, as the only
    // one left, is then ranked first in the same redraw without being eliminated.
    for (int b : {1, 0, 3}) Eliminate(bots[b], player);
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
    Eliminate(bots[2], player);
    EXPECT_EQ(bots[2]->rankID, 2);
    EXPECT_EQ(player->rankID, 1);
    EXPECT_EQ(Place(player), 1);
    EXPECT_EQ(RowText(0).text(), kPlayer);
    EXPECT_EQ(IconsOn(0), std::vector<int>{0});
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing) << "the check runs in the next frame";

    Frames(1);
    EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
    EXPECT_EQ(game->gameOverReason, 1);
    // The flag reads the other way round from its name: it is true while the end check is still
    // waiting, as AListWithoutBotsNeverCountsAsAllBotsOut shows, and false once the check has
    // ended the match.
    EXPECT_FALSE(board->gameover);
    // The round state cannot leave game over, and the check does not end the match again.
    game->updateGameState(tumble::RoundState::Playing);
    EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
    // Cleared by hand so that a second ending would show up as a reason other than 0.
    game->gameOverReason = 0;
    Frames(2);
    EXPECT_EQ(game->gameOverReason, 0);
}

// Setting isAlive alone triggers no redraw, so rankID stays 0 until a frame runs with the panel
// shown. The places continue from there: B1 gets 5, B0 gets 4, and the last two bots share out 3
// and 2 before the player gets 1.
TEST_F(MatchScore, EliminationWithoutCreditIsRankedAtTheNextRedraw) {
    Mode(2);
    Entries(4);
    board->SetPlayerRank();
    bots[1]->isAlive = false;  // fell off: nobody is credited
    EXPECT_EQ(bots[1]->rankID, 0);
    Frames(1);
    EXPECT_EQ(bots[1]->rankID, 5);
    EXPECT_EQ(RowText(0).text(), "B1");
    EXPECT_EQ(IconsOn(0), std::vector<int>{4});

    // Hidden panel: the ranking waits until the panel is shown again.
    panel->SetActive(false);
    bots[0]->isAlive = false;
    Frames(1);
    EXPECT_EQ(bots[0]->rankID, 0);
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(bots[0]->rankID, 4);

    // The last bots fall off: they are ranked and the player wins in the same frame.
    bots[2]->isAlive = false;
    bots[3]->isAlive = false;
    Frames(1);
    EXPECT_EQ(player->rankID, 1);
    EXPECT_EQ(Place(player), 1);
    EXPECT_EQ(game->gameOverReason, 1);
}

// SaveRank must rank late falls itself, because no frame runs between the fall and the save. B1
// already holds place 5 and the player 4, so B0 takes 3, behind B2 and B3, and the player's saved
// place stays 4.
TEST_F(MatchScore, AFallInTheFrameTheMatchEndsIsPlacedBelowEveryoneStandingBeforeTheSave) {
    Mode(2);
    Entries(3);  // slots: B0 1, B1 2, the player 3, B2 4, B3 5
    board->SetPlayerRank();
    Eliminate(bots[1], player);
    Eliminate(player, bots[2]);
    ASSERT_EQ(ListNames(), (std::vector<std::string>{"B0", "B2", "B3", kPlayer, "B1"}));
    // B0 falls off in the frame the player's removal ends the match, before the board's own
    // check has seen it.
    bots[0]->isAlive = false;
    game->GameOver(2);
    board->SaveRank();
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"B2", "B3", "B0", kPlayer, "B1"}));
    EXPECT_EQ(bots[0]->rankID, 3);
    EXPECT_EQ(board->gameOverRank, 4);
}

// Slots are B0 1, the player 2, B1 3, B2 4 and B3 5, so B3's single hit lifts it from last to
// first. Once the game is over AddScore must leave both the hit count and the order alone, or the
// list would disagree with the place already saved.
TEST_F(MatchScore, CreditsAfterTheEndChangeNeitherHitsNorOrder) {
    Mode(1);
    Entries(2);
    bots[3]->AddScore(1, nullptr);
    ASSERT_EQ(ListNames(), (std::vector<std::string>{"B3", "B0", kPlayer, "B1", "B2"}));
    game->GameOver(1);
    board->SaveRank();
    // A trap set off before the end pays its owner after it: the saved order is the result.
    bots[2]->AddScore(2, nullptr);
    player->AddScore(1, nullptr);
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"B3", "B0", kPlayer, "B1", "B2"}));
    EXPECT_EQ(bots[2]->score, 0);
    EXPECT_EQ(player->score, 0);
}

TEST_F(MatchScore, AListWithoutBotsNeverCountsAsAllBotsOut) {
    Mode(1);
    Frames(2);  // empty list
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
    // Stand-in targets are not bots, whatever becomes of them.
    player = &board->createScoreManager(kPlayer, 1, false, 4);
    PlayerScore& target = board->createScoreManager("Target", 2, false, 0);
    // Creating an entry with isAI false marks it as the player, so the flag is taken back here to
    // get an entry that is neither player nor bot.
    target.isPlayer = false;
    target.isAlive = false;
    Frames(2);
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
    EXPECT_TRUE(board->gameover);
}

// All bots are out from the start, so the match would end in the first frame the check is allowed
// to run. Each state before Playing must hold it back, and the final step shows that the same list
// does end the match once play begins.
TEST_F(MatchScore, CheckWaitsWhileTheClockDoesNotRun) {
    Mode(1);
    Entries(1);
    for (PlayerScore* b : bots) b->isAlive = false;
    using tumble::RoundState;
    for (RoundState state : {RoundState::None, RoundState::BeforeReady, RoundState::Ready}) {
        game->updateGameState(state);
        Frames(1);
        EXPECT_EQ(game->gameOverReason, 0) << "state " << static_cast<int>(state);
    }
#ifndef NDEBUG
    game->updateGameState(tumble::RoundState::Playing);
    game->isBallDebug = true;
    Frames(1);
    EXPECT_EQ(game->gameOverReason, 0) << "the ball debug switch keeps the match going";
    game->isBallDebug = false;
#endif
    game->updateGameState(tumble::RoundState::Playing);
    Frames(1);
    EXPECT_EQ(game->gameOverReason, 1);
}

TEST_F(MatchScore, PlayerEntryIsFoundByItsFlagNotItsName) {
    Mode(1);
    Entries(4);
    // Only the name changes; isAI and isPlayer stay as created. The player's 2 hits sort it above
    // the bot in slot 1, so both top rows read the same and only the colour tells them apart.
    bots[0]->pName = kPlayer;  // a bot from the roster that happens to share the typed name
    player->AddScore(2, nullptr);
    ASSERT_EQ(ListNames(), (std::vector<std::string>{kPlayer, kPlayer, "B1", "B2", "B3"}));
    // Compares the blue channel, where yellow and white differ.
    EXPECT_EQ(RowText(0).color().b, engine::Color::Yellow().b);
    EXPECT_EQ(RowText(1).color().b, engine::Color::White().b);
    board->SaveRank();
    EXPECT_EQ(board->gameOverRank, 1);
}

TEST_F(MatchScore, TypedNamesAreShownAsPlainText) {
    const std::string typed = "<color=#ff0000><size=90>Pip</size></color>";
    engine::Preferences::SetString("Name", typed);
    Mode(1);
    board->createScoreManager(typed, 1, false, 4);
    board->SetPlayerKillRank();
    EXPECT_EQ(RowText(0).text(), typed);
    EXPECT_FALSE(RowText(0).supportRichText);

    // Whatever the scene data says, the survival board also draws names without markup.
    Mode(2);
    // Switched on deliberately, so the later check passes only if drawing the row turns it off
    // again.
    RowText(0).supportRichText = true;
    // The typed entry is the only one out, so it is what the survival board puts in row 0. The
    // credit to the new bot on the next line is what causes the redraw.
    PlayerScoreController::scoreList.front()->isAlive = false;
    board->createScoreManager("B0", 2, true, 0).AddScore(1, nullptr);
    EXPECT_EQ(RowText(0).text(), typed);
    EXPECT_FALSE(RowText(0).supportRichText);
}

class MatchScoreSave : public MatchScore {
protected:
    void SetUp() override {
        MatchScore::SetUp();
        // Has to come before the instance is read, since it is what sets the manager up. The event
        // object completes what the recorder reaches in mode 2, where a save raises a mission
        // event.
        tumble::StatisticalDataManager::InitManager();
        stats = tumble::StatisticalDataManager::instance.Get();
        engine::Object::Create("Events")->AddComponent<tumble::EventCenter>();
    }
    // One match from its start to the save: a fresh list, the player finishing at `place`.
    void PlayMatch(int place) {
        PlayerScoreController::scoreList.clear();
        bots.clear();
        // With no hits the order is by slot, so giving the player slot `place` also makes it
        // finish there: slot 3 puts two bots ahead of it.
        Entries(place);
        board->updateScore();  // nobody hit anybody: slot order
        SaveRank();
    }
    // The board settles the place and the lobby's records append it, as the match's end does.
    void SaveRank() {
        tumble::MatchResult result;
        result.mode = PlayerScoreController::Mode();
        result.place = board->SaveRank();
        // A place of 0 or less means no player entry was found, and then nothing may reach the
        // records.
        if (result.place > 0) tumble::LobbyMatchRecorder::SaveRank(result);
    }
    tumble::StatisticalDataManager* stats = nullptr;
};

// Each save appends the place as one digit to the history, so 3, 1, 5 and 2 build "3152", while
// cacheMap switches between 1 and 2. Mode 1 leaves the mode 2 history and the streak preference
// untouched.
TEST_F(MatchScoreSave, MatchesAppendPlacesAndAlternateMaps) {
    Mode(1);
    // Must exist before the first match, as the expected message is logged during the fourth save,
    // with the history before it and the new place.
    engine::LogCapture log;
    const std::vector<int> places = {3, 1, 5, 2};
    const std::vector<std::string> ranks = {"3", "31", "315", "3152"};
    const std::vector<int> maps = {1, 2, 1, 2};
    for (size_t m = 0; m < places.size(); ++m) {
        PlayMatch(places[m]);
        EXPECT_EQ(stats->GetData<std::string>("ranks"), ranks[m]);
        EXPECT_EQ(engine::Preferences::GetInt("cacheMap"), maps[m]);
        EXPECT_EQ(board->gameOverRank, places[m]);
    }
    EXPECT_TRUE(log.Contains("历史排名=315新增排名=2"));
    EXPECT_EQ(stats->GetData<std::string>("lastmanranks"), "");
    EXPECT_FALSE(engine::Preferences::HasKey("ChickenModeWinCountStr"));
}

TEST_F(MatchScoreSave, LastOneStandingAlsoCountsItsStreak) {
    Mode(2);
    std::vector<std::pair<std::string, std::string>> raised;
    // Registered before the matches so that both events are caught. The lambda holds `raised` by
    // reference, so no event may be raised after the test body has ended.
    tumble::EventCenter::instance->AddEventListener(
        tumble::kMissionCounterEvent, [&](const tumble::EventArg& kind, const tumble::EventArg& value, const tumble::EventArg&) {
            raised.emplace_back(kind.ToText(), value.ToText());
        });
    PlayMatch(2);
    PlayMatch(1);
    EXPECT_EQ(stats->GetData<std::string>("ranks"), "21");
    EXPECT_EQ(stats->GetData<std::string>("lastmanranks"), "21");
    EXPECT_EQ(engine::Preferences::GetString("ChickenModeWinCountStr"), "21");
    // Both events carry kind "2", and the value rises by one per match, even though the player
    // came second in the first.
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, std::string>>{{"2", "1"}, {"2", "2"}}));
}

TEST_F(MatchScoreSave, NoPlayerEntrySavesNothing) {
    Mode(2);
    // A preset that differs from the initial state, so the test can tell that SaveRank left the
    // field alone instead of writing a 0 or a bot's place.
    board->gameOverRank = 4;
    for (int b = 0; b < 4; ++b) board->createScoreManager("B" + std::to_string(b), b + 1, true, b);
    PlayerScoreController::scoreList.front()->pName = kPlayer;  // a name alone is not the player
    SaveRank();
    EXPECT_EQ(board->gameOverRank, 4);
    EXPECT_EQ(stats->GetData<std::string>("ranks"), "");
    EXPECT_EQ(stats->GetData<std::string>("lastmanranks"), "");
    EXPECT_FALSE(engine::Preferences::HasKey("cacheMap"));
    EXPECT_FALSE(engine::Preferences::HasKey("ChickenModeWinCountStr"));
}

}  // namespace
