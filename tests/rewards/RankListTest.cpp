/*
 * Tests the rank list from its pure helpers up to the built panel. The helper tests check how a
 * credit is placed among sorted scores and how the list turns into text and back. The panel tests
 * seed preferences and the static name and medal tables, build a panel by hand, call
 * OnShowRankList, then read the rows and the player's own row. The "RankList" preference links one
 * panel to the next, so what is stored before a showing decides whether rivals are loaded or
 * drawn.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "ai/LoadNPCNameXML.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/RankItem.h"
#include "rewards/RankListController.h"

using namespace tumble;

namespace {

// Names follow position (r0, r1 and so on) and the scores keep the order given. Nothing is sorted
// here, so a caller that needs a descending list must pass one.
std::vector<RankInfo> Rivals(std::initializer_list<int> scores) {
    std::vector<RankInfo> list;
    int i = 0;
    for (int s : scores) list.push_back({"r" + std::to_string(i++), s});
    return list;
}

// Seeds three names and two medal steps that meet at 1000, so the tests can cover a score on the
// shared bound and one above the ladder's end at 2000.
class RankList : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LoadNPCNameXML::NPCNames = {{0, "Ann"}, {1, "Bo"}, {2, "Cy"}};
        MadelLevelItem low;
        low.madelid = 1;
        low.iconpath = "madel1";
        low.madelname = "Bronze";
        low.mincredit = 0;
        low.maxcredit = 1000;
        MadelLevelItem high = low;
        high.madelid = 2;
        high.iconpath = "madel2";
        high.madelname = "Silver";
        high.mincredit = 1000;
        high.maxcredit = 2000;
        LoadPlayerLevelXML::madelList = {low, high};
        engine::Preferences::SetString("Name", "Pip");
    }
    // Wires content and playerPanel before returning, because the tests call OnShowRankList
    // straight afterwards. The panel is handed over inactive and without rows.
    RankListController* Panel() {
        engine::Object* panel = engine::ui::CreateUiObject("RankListPanel", nullptr);
        panel->SetActive(false);
        auto* rank = panel->AddComponent<RankListController>();
        rank->content = engine::ui::CreateUiObject("Content", &panel->transform());
        engine::Object* player = engine::ui::CreateUiObject("playerPanel", &panel->transform());
        engine::Object* row = engine::ui::CreateUiObject("RankItem", &player->transform());
        RankItem::BuildTemplate(*row);
        rank->playerPanel = player;
        return rank;
    }
    // Valid only after a showing has built the rows, and for p below the child count; the result
    // of GetChild is dereferenced unchecked.
    static RankItem* Row(RankListController* rank, int p) {
        return rank->content->transform().GetChild(p)->object().GetComponent<RankItem>();
    }
};

// The player ranks ahead of a rival on equal score; below the tenth rival there is no place.
TEST_F(RankList, PlayerPlaceAmongTheRivals) {
    // The index equals the number of rivals with a strictly higher score: 1500 has five above it,
    // so 5, while 600 ties with the last rival and still gets 9. At 599 all ten are higher, and
    // 100 stands for no place.
    const std::vector<RankInfo> sorted = Rivals({2400, 2200, 2000, 1800, 1600, 1400, 1200, 1000, 800, 600});
    const struct {
        int credit, index;
    } cases[] = {{3000, 0}, {2400, 0}, {2399, 1}, {2200, 1}, {1500, 5}, {800, 8}, {700, 9}, {600, 9}, {599, 100},
                 {-20, 100}};
    for (const auto& c : cases) EXPECT_EQ(RankListController::PlayerPlace(c.credit, sorted), c.index) << c.credit;
}

TEST_F(RankList, StoredTextReadsBackAndBadTextDoesNot) {
    // The name "a:b" shows that the last colon splits name from score, and the third entry that an
    // empty name is legal. The scores are out of order on purpose: formatting doesn't sort.
    const std::vector<RankInfo> list{{"Ann", 900}, {"a:b", 1200}, {"", 500}};
    const std::string text = RankListController::FormatRankList(list);
    EXPECT_EQ(text, "Ann:900;a:b:1200;:500");
    const auto back = RankListController::ParseRankList(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 3u);
    EXPECT_EQ((*back)[1].name, "a:b");
    EXPECT_EQ((*back)[1].score, 1200);
    // In turn: no colon, a non-digit in the score, an empty entry, a trailing separator, a missing
    // score, and a score too large for a 32-bit int. One bad entry rejects the whole text.
    for (const char* bad : {"Ann900", "Ann:9x0", "Ann:900;;Bo:700", "Ann:900;", "Ann:", "Ann:99999999999"})
        EXPECT_FALSE(RankListController::ParseRankList(bad)) << bad;
}

TEST_F(RankList, RivalsAreGeneratedOnceAndShownSortedWithPlacesAndMedals) {
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::Preferences::SetInt("PlayerCredit", 1500);
    RankListController* rank = Panel();
    rank->OnShowRankList();
    ASSERT_TRUE(rank->built());
    const std::string stored = engine::Preferences::GetString("RankList");
    const auto rivals = RankListController::ParseRankList(stored);
    ASSERT_TRUE(rivals);
    ASSERT_EQ(rivals->size(), 10u);
    for (const RankInfo& r : *rivals) {
        // Scores are drawn from 500 up to 2499, so a rival may lie above the last medal step.
        EXPECT_GE(r.score, 500);
        EXPECT_LT(r.score, 2500);
        EXPECT_TRUE(r.name == "Ann" || r.name == "Bo" || r.name == "Cy") << r.name;
    }
    ASSERT_EQ(rank->content->transform().childCount(), 10);
    for (int p = 0; p < 10; ++p) {
        RankItem* row = Row(rank, p);
        if (p > 0) {
            EXPECT_LE(row->info.score, Row(rank, p - 1)->info.score);
        }
        EXPECT_EQ(row->rankImg->object().activeSelf(), p < 3);
        EXPECT_EQ(row->rankText->object().activeSelf(), p >= 3);
        if (p >= 3) {
            EXPECT_EQ(row->rankText->text(), std::to_string(p + 1));
        }
        // The upper bound belongs to the lower medal: 1000 gives madel1, 1001 gives madel2, and
        // from 2001 on the sprite name is empty.
        const std::string medal = row->info.score <= 1000 ? "MadelPic/madel1" : row->info.score <= 2000 ? "MadelPic/madel2" : "";
        EXPECT_EQ(row->rankLevel->sprite().name, medal) << row->info.score;
    }
    // The picture numbers don't follow the places: second place uses rank7 and third uses rank6.
    EXPECT_EQ(Row(rank, 0)->rankImg->sprite().name, "ui/rank/rank5");
    EXPECT_EQ(Row(rank, 1)->rankImg->sprite().name, "ui/rank/rank7");
    EXPECT_EQ(Row(rank, 2)->rankImg->sprite().name, "ui/rank/rank6");
    RankItem* me = rank->playerRankItem.Get();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->rankName->text(), "Pip");
    EXPECT_EQ(me->rankScore->text(), "1500");
    EXPECT_EQ(me->rankLevel->sprite().name, "MadelPic/madel2");

    // A later lobby loads the same rivals.
    engine::Object::Destroy(&rank->object());
    Frames(1);
    // With "Zed" as the only name left, a fresh draw would show up in the rows as well as in the
    // stored text.
    LoadNPCNameXML::NPCNames = {{0, "Zed"}};
    RankListController* again = Panel();
    again->OnShowRankList();
    EXPECT_EQ(engine::Preferences::GetString("RankList"), stored);
    for (int p = 0; p < 10; ++p) EXPECT_NE(Row(again, p)->info.name, "Zed");
}

TEST_F(RankList, EqualScoresKeepTheirStoredOrderAndANewPlayerSeesNoMedals) {
    // The three rivals at 900 stand on both sides of B, so the expected order A, C, D holds only
    // if sorting is stable.
    engine::Preferences::SetString("RankList", "A:900;B:1200;C:900;D:900;E:800;F:700;G:600;H:550;I:520;J:510");
    engine::Preferences::SetInt("PlayerCredit", 505);
    RankListController* rank = Panel();
    rank->OnShowRankList();
    std::vector<std::string> order;
    for (int p = 0; p < 10; ++p) order.push_back(Row(rank, p)->info.name);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C", "D", "E", "F", "G", "H", "I", "J"}));
    // These scores all fall within the seeded medal ladder. The sprites are empty because this
    // test sets no MadelLevelId, not because of the scores.
    for (int p = 0; p < 10; ++p) EXPECT_EQ(Row(rank, p)->rankLevel->sprite().name, "");
    RankItem* me = rank->playerRankItem.Get();
    EXPECT_EQ(me->rankText->text(), "未上榜");
    EXPECT_FALSE(me->rankImg->object().activeSelf());
    EXPECT_EQ(me->rankLevel->sprite().name, "");
}

// An unreadable stored list is drawn again rather than leaving the panel empty; without names
// nothing is drawn or stored, and a later showing tries again.
TEST_F(RankList, AnUnreadableListIsDrawnAgainAndNoNamesWaits) {
    engine::Preferences::SetString("RankList", "A:900;B:oops");
    RankListController* rank = Panel();
    rank->OnShowRankList();
    EXPECT_TRUE(rank->built());
    EXPECT_EQ(rank->content->transform().childCount(), 10);
    EXPECT_TRUE(RankListController::ParseRankList(engine::Preferences::GetString("RankList")));

    // Without this the second panel would load the list the first one has just stored, and the
    // missing names would not matter.
    engine::Preferences::DeleteKey("RankList");
    LoadNPCNameXML::NPCNames.clear();
    RankListController* empty = Panel();
    empty->OnShowRankList();
    EXPECT_FALSE(empty->built());
    EXPECT_FALSE(engine::Preferences::HasKey("RankList"));
    // The failed showing left built() false, which is what lets the next showing draw once names
    // exist.
    empty->OnHideRankList();
    LoadNPCNameXML::NPCNames = {{0, "Ann"}};
    empty->OnShowRankList();
    EXPECT_TRUE(empty->built());
}

}  // namespace
