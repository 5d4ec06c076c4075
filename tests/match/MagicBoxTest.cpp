#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BallStage.h"
#include "core/LoadGameModeXML.h"
#include "core/MissionCounter.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"
#include "match/MagicBoxDataLoader.h"
#include "match/MatchBots.h"
#include "core/EventCenter.h"
#include "core/GameData.h"

namespace {

using engine::Vector3;
using tumble::BallInfo;
using tumble::CatchManager;
using tumble::CubeCollider;

class MagicBoxes : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        StartMatch(1);
        // Every new box goes one metre further along x, so a respawn shows where it went.
        manager->boxPoint = [this] { return Vector3(static_cast<float>(nextPoint++), 0.0f, 10.0f); };
    }

    /// `characters` entries in the match's player list (the boxes count them, nothing more).
    void Cast(int characters) {
        for (int i = 0; i < characters; ++i) {
            engine::Object* role = engine::Object::Create("Role" + std::to_string(i));
            cast.push_back(role);
            if (i == 0) game->setMainPlayer(*role);
            else game->addAIPlayer(*role);
        }
    }

    static void BoxesPerCharacter(int n) {
        for (auto* list : {&tumble::LoadGameModeXML::GameMode1, &tumble::LoadGameModeXML::AllGameMode})
            for (auto& row : *list)
                if (row.type == 1) row.magicbox = n;
    }

    int nextPoint = 0;
    std::vector<engine::Object*> cast;
};

engine::Object& Root(BallInfo& box) { return box.transform().parent()->parent()->object(); }

// Two boxes per character and five characters make ten boxes. Once a character has left, the
// surplus boxes are dropped one by one as they are opened, until the count fits the cast again;
// from then on an opened box comes back.
TEST_F(MagicBoxes, TheBoxCountFollowsTheCastAsBoxesAreOpened) {
    BoxesPerCharacter(2);
    Cast(5);
    manager->CreateCatchs();
    ASSERT_EQ(manager->catchList.size(), 10u);
    manager->CreateCatchs();
    EXPECT_EQ(manager->catchList.size(), 10u);

    std::erase_if(game->allPlayerList, [this](const auto& h) { return h.Get() == cast[4]; });
    const std::vector<engine::Handle<BallInfo>> boxes = manager->catchList;
    for (size_t opened = 0; opened < 3; ++opened) {
        BallInfo& box = *boxes[opened].Get();
        manager->ResetPosition(Root(box), box.object());
        Steps(kStepsPerSecond * 11 / 10);
        const bool dropped = opened < 2;
        EXPECT_EQ(Root(box).activeSelf(), !dropped) << opened;
        EXPECT_EQ(manager->catchList.size(), dropped ? 9u - opened : 8u) << opened;
    }
}

// The player touches a box: one ball, the box opens, and once the opening has played it hides;
// a second later it stands elsewhere under a new id, closed and touchable, and the player may
// take from it again. A second touch while it is open hands out nothing.
TEST_F(MagicBoxes, ATakenBoxComesBackASecondLaterElsewhereWithANewId) {
    Floor();
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    manager->CreateCatchs();
    ASSERT_EQ(manager->catchList.size(), 1u);
    BallInfo& box = *manager->catchList[0].Get();
    engine::Object& root = Root(box);
    const int firstId = box.objectId;
    const Vector3 firstPlace = root.transform().position();
    player.body->isStandUp = true;
    CubeCollider& touch = *player.body->GetComponent<CubeCollider>();

    touch.OnCollisionEnter(ContactWith(box.object()));
    touch.OnCollisionEnter(ContactWith(box.object()));
    EXPECT_EQ(player.body->bulletCount(), 1);
    EXPECT_FALSE(box.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(root.GetComponent<engine::Animator>()->GetInteger(tumble::names::kMagicBoxAnimation), 1);
    EXPECT_EQ(Stat("takeballcount"), 1);
    EXPECT_EQ(game->roundPlayerDataInfo.besttakecount, 1);

    int hiddenAt = -1, shownAt = -1;
    for (int step = 1; step <= 3 * kStepsPerSecond && shownAt < 0; ++step) {
        Steps(1);
        if (hiddenAt < 0 && !root.activeSelf()) hiddenAt = step;
        if (hiddenAt >= 0 && root.activeSelf()) shownAt = step;
    }
    ASSERT_GT(hiddenAt, 0);
    ASSERT_GT(shownAt, 0);
    // The opening takes 0.6 s (its first frame starts it); the respawn waits 1 s.
    EXPECT_GE(hiddenAt, kStepsPerSecond * 6 / 10);
    EXPECT_LE(hiddenAt, kStepsPerSecond * 6 / 10 + 4);
    EXPECT_NEAR(shownAt - hiddenAt, kStepsPerSecond, 2);
    EXPECT_NE(box.objectId, firstId);
    EXPECT_GT(box.objectId, 10000);
    EXPECT_NE(root.transform().position(), firstPlace);
    EXPECT_TRUE(box.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(manager->catchList.size(), 1u);
    Steps(kStepsPerSecond);
    EXPECT_TRUE(root.activeSelf());  // closed again: the watcher does not send it off at once

    player.body->maxBulletCount = 2;
    touch.OnCollisionEnter(ContactWith(box.object()));
    EXPECT_EQ(player.body->bulletCount(), 2);
}

// Hidden already, a box ignores another hand-back: it comes back once, under one new id.
TEST_F(MagicBoxes, AHiddenBoxIgnoresFurtherHandBacks) {
    Cast(1);
    manager->CreateCatchs();
    BallInfo& box = *manager->catchList[0].Get();
    const int firstId = box.objectId;
    manager->ResetPosition(Root(box), box.object());
    Steps(kStepsPerSecond / 2);
    manager->ResetPosition(Root(box), box.object());
    Steps(kStepsPerSecond * 6 / 10);
    ASSERT_TRUE(Root(box).activeSelf());
    Steps(kStepsPerSecond);
    EXPECT_EQ(box.objectId, firstId + 1);
    EXPECT_EQ(nextPoint, 2);
}

// The special draw walks the weighted list with a running sum: the first entry whose share
// holds the number wins; past the last share nothing is drawn.
TEST(MagicBoxDraw, TheFirstShareHoldingTheNumberWins) {
    const std::vector<tumble::BallProbability> list{{11, 0.2f}, {12, 0.4f}};
    const std::pair<float, int> cases[] = {{0.0f, 11}, {0.19f, 11}, {0.2f, 12}, {0.59f, 12}, {0.6f, 0}, {0.8f, 0}};
    for (const auto& [r, drawn] : cases) EXPECT_EQ(tumble::MagicBoxDataLoader::Draw(list, r), drawn) << r;
}

// A box that draws a special ball: the player's held ball becomes the drawn kind, sized by the
// body's ball-size buff; a list whose weights draw nothing leaves the box closed and touchable.
struct SpecialCase {
    const char* name;
    float weight;
    bool drawn;
};

class SpecialBall : public MagicBoxes, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialBall, ReplacesTheHeldBall) {
    const SpecialCase& c = GetParam();
    tumble::MagicBoxDataInfo row;
    row.magicboxprobability = 1.0f;
    row.probabilityMap[1] = {{3, c.weight}};
    tumble::MagicBoxDataLoader::cacheMap[tumble::MagicBoxDataLoader::kMatchRow] = row;
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    player.body->isStandUp = true;
    player.body->maxBulletCount = 3;
    player.controls->buffThrowScale = 2.0f;
    ASSERT_TRUE(player.body->AddBulletCount(1, 0, -1));
    manager->CreateCatchs();
    ASSERT_EQ(manager->catchList.size(), 1u);
    BallInfo& box = *manager->catchList[0].Get();

    // Two parts touch the box in the same step: one ball.
    player.body->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(box.object()));
    player.body->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(box.object()));
    ASSERT_TRUE(player.body->canCatch);
    const BallInfo& held = *player.body->canCatch->GetComponent<BallInfo>();
    ASSERT_TRUE(held.allBallInfo);
    EXPECT_EQ(player.body->bulletCount(), c.drawn ? 2 : 1);
    EXPECT_EQ(held.allBallInfo->id, c.drawn ? 3 : 1);
    // Kind 3 is 1.1 in the catalogue, kind 1 is 1.
    EXPECT_FLOAT_EQ(player.body->canCatch->transform().localScale().x, c.drawn ? 2.2f : 2.0f);
    EXPECT_EQ(box.GetComponent<engine::BoxCollider>()->enabled(), !c.drawn);
    EXPECT_EQ(Root(box).GetComponent<engine::Animator>()->GetInteger(tumble::names::kMagicBoxAnimation), c.drawn ? 1 : 0);
    EXPECT_EQ(Stat("takeballcount"), c.drawn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Balls, SpecialBall,
                         ::testing::Values(SpecialCase{"Drawn", 1.0f, true}, SpecialCase{"NothingDrawn", 0.0f, false}),
                         [](const ::testing::TestParamInfo<SpecialCase>& p) { return std::string(p.param.name); });


// The special ball comes from the list of the match's stage: a stage with a list gives its ball,
// a stage without one, or a table without the match's row, gives the box's own plain ball.
struct StageCase {
    const char* name;
    int stage;
    bool row;
    int heldKind;
    bool special;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class SpecialByStage : public MagicBoxes, public ::testing::WithParamInterface<StageCase> {};

TEST_P(SpecialByStage, TheStagesListGivesTheBall) {
    const StageCase& c = GetParam();
    if (c.row) {
        tumble::MagicBoxDataInfo row;
        row.magicboxprobability = 1.0f;
        row.probabilityMap[1] = {{2, 1.0f}};
        row.probabilityMap[2] = {{4, 0.0f}, {3, 1.0f}};
        tumble::MagicBoxDataLoader::cacheMap[tumble::MagicBoxDataLoader::kMatchRow] = row;
    }
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    player.body->isStandUp = true;
    manager->CreateCatchs();
    BallInfo& box = *manager->catchList[0].Get();
    game->rad = c.stage;
    player.body->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(box.object()));

    EXPECT_EQ(player.body->bulletCount(), 1);
    ASSERT_TRUE(player.body->canCatch);
    EXPECT_EQ(player.body->canCatch->GetComponent<BallInfo>()->allBallInfo->id, c.heldKind);
    // A plain ball is taken under the box's id; a special one under a new id of its own.
    const auto& taken = player.body->CatchMap;
    EXPECT_EQ(std::find(taken.begin(), taken.end(), box.objectId) != taken.end(), !c.special);
    EXPECT_FALSE(box.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(Stat("takeballcount"), 1);
    EXPECT_EQ(game->roundPlayerDataInfo.besttakecount, 1);
}

INSTANTIATE_TEST_SUITE_P(Stages, SpecialByStage,
                         ::testing::Values(StageCase{"Stage1", 1, true, 2, true}, StageCase{"Stage2", 2, true, 3, true},
                                           StageCase{"StageWithoutList", 3, true, 1, false},
                                           StageCase{"NoRow", 1, false, 1, false}),
                         [](const ::testing::TestParamInfo<StageCase>& p) { return std::string(p.param.name); });

// A plain ball is refused to a body that took one under the same box id before: nothing is
// counted, and the box neither closes nor opens.
TEST_F(MagicBoxes, APlainBallIsRefusedForABoxIdAlreadyTaken) {
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    player.body->isStandUp = true;
    player.body->maxBulletCount = 3;
    manager->CreateCatchs();
    BallInfo& box = *manager->catchList[0].Get();
    engine::Animator& anim = *Root(box).GetComponent<engine::Animator>();
    CubeCollider& touch = *player.body->GetComponent<CubeCollider>();
    touch.OnCollisionEnter(ContactWith(box.object()));
    ASSERT_EQ(player.body->bulletCount(), 1);

    box.GetComponent<engine::BoxCollider>()->SetEnabled(true);
    anim.SetInteger(tumble::names::kMagicBoxAnimation, 0);
    touch.OnCollisionEnter(ContactWith(box.object()));
    EXPECT_EQ(player.body->bulletCount(), 1);
    EXPECT_EQ(Stat("takeballcount"), 1);
    EXPECT_EQ(game->roundPlayerDataInfo.besttakecount, 1);
    EXPECT_TRUE(box.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(anim.GetInteger(tumble::names::kMagicBoxAnimation), 0);
}

// A bot's special ball is the bot's alone: the player's statistic, the match counter and the
// daily mission stay, and the brain is told of plain balls only.
TEST_F(MagicBoxes, ABotsSpecialBallCountsNothing) {
    struct Listening final : tumble::MatchBots {
        int told = 0;
        void OnMagicBox(engine::Object&) override { ++told; }
    } listening;
    game->bots = &listening;
    engine::Object::Create("Bus")->AddComponent<tumble::EventCenter>();
    int missions = 0;
    tumble::EventCenter::instance->AddEventListener(
        tumble::kMissionCounterEvent, [&missions](const tumble::EventArg& code, const tumble::EventArg&, const tumble::EventArg&) {
            if (code.ToText() == "16") ++missions;
        });
    tumble::MagicBoxDataInfo row;
    row.magicboxprobability = 1.0f;
    row.probabilityMap[1] = {{3, 1.0f}};
    tumble::MagicBoxDataLoader::cacheMap[tumble::MagicBoxDataLoader::kMatchRow] = row;
    game->rad = 1;
    testutil::Character bot = AddCharacter(true, Vector3(0.0f, 0.2f, 0.0f), 2);
    bot.body->isStandUp = true;
    manager->CreateCatchs();
    BallInfo& box = *manager->catchList[0].Get();
    bot.body->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(box.object()));

    EXPECT_EQ(bot.body->bulletCount(), 1);
    EXPECT_FALSE(box.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(Stat("takeballcount"), 0);
    EXPECT_EQ(game->roundPlayerDataInfo.besttakecount, 0);
    EXPECT_EQ(missions, 0);
    EXPECT_EQ(listening.told, 0);

    // The same bot's plain ball: still nothing counted, but the brain hears of it.
    tumble::MagicBoxDataLoader::cacheMap.clear();
    bot.body->maxBulletCount = 2;
    manager->ResetPosition(Root(box), box.object());
    Steps(kStepsPerSecond * 11 / 10);
    bot.body->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(box.object()));
    EXPECT_EQ(bot.body->bulletCount(), 2);
    EXPECT_EQ(Stat("takeballcount"), 0);
    EXPECT_EQ(missions, 0);
    EXPECT_EQ(listening.told, 1);
}


// A box whose floor fell away goes back to the keeper once its touchable part is below the
// world's floor, and stands on the stage again a second later.
TEST_F(MagicBoxes, AFallenBoxComesBack) {
    Cast(1);
    manager->CreateCatchs();
    BallInfo& box = *manager->catchList[0].Get();
    engine::Object& root = Root(box);
    root.transform().SetPosition(Vector3(0.0f, -16.0f, 0.0f));
    Steps(2);
    EXPECT_FALSE(root.activeSelf());
    Steps(kStepsPerSecond * 11 / 10);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_GT(root.transform().position().y, -1.0f);
}


// A box the player touches with full hands opens and goes like any other: it counts as taken
// for the lifetime statistic, the match's best and the daily mission, though the hands stay at
// their one ball.
TEST_F(MagicBoxes, ABoxTouchedWithFullHandsCountsATake) {
    engine::Object::Create("Bus")->AddComponent<tumble::EventCenter>();
    int missions = 0;
    tumble::EventCenter::instance->AddEventListener(
        tumble::kMissionCounterEvent, [&missions](const tumble::EventArg& code, const tumble::EventArg&, const tumble::EventArg&) {
            if (code.ToText() == "16") ++missions;
        });
    BoxesPerCharacter(2);
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    player.body->isStandUp = true;
    manager->CreateCatchs();
    ASSERT_EQ(manager->catchList.size(), 2u);
    CubeCollider& touch = *player.body->GetComponent<CubeCollider>();
    for (const auto& box : manager->catchList) touch.OnCollisionEnter(ContactWith(box->object()));
    EXPECT_EQ(player.body->bulletCount(), 1);
    EXPECT_FALSE(manager->catchList[1]->GetComponent<engine::BoxCollider>()->enabled()) << "the box still opens";
    EXPECT_EQ(Stat("takeballcount"), 2);
    EXPECT_EQ(game->roundPlayerDataInfo.besttakecount, 2);
    EXPECT_EQ(missions, 2);
}

// In the training scene the special balls come from stage 1's list whatever the stage, and the
// match's own counter stays; the daily mission hears of the plain ball only.
TEST_F(MagicBoxes, TrainingDrawsFromTheFirstStageAndCountsNoMatch) {
    engine::Object::Create("Bus")->AddComponent<tumble::EventCenter>();
    int missions = 0;
    tumble::EventCenter::instance->AddEventListener(
        tumble::kMissionCounterEvent, [&missions](const tumble::EventArg& code, const tumble::EventArg&, const tumble::EventArg&) {
            if (code.ToText() == "16") ++missions;
        });
    tumble::MagicBoxDataInfo row;
    row.magicboxprobability = 1.0f;
    row.probabilityMap[1] = {{2, 1.0f}};
    tumble::MagicBoxDataLoader::cacheMap[tumble::MagicBoxDataLoader::kMatchRow] = row;
    game->rad = 3;
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    player.body->isStandUp = true;
    player.body->maxBulletCount = 2;
    manager->CreateCatchs();
    BallInfo& box = *manager->catchList[0].Get();
    tumble::GameData::IsNewPlayerHelp = true;
    CubeCollider& touch = *player.body->GetComponent<CubeCollider>();
    touch.OnCollisionEnter(ContactWith(box.object()));
    ASSERT_TRUE(player.body->canCatch);
    EXPECT_EQ(player.body->canCatch->GetComponent<BallInfo>()->allBallInfo->id, 2);
    EXPECT_EQ(Stat("takeballcount"), 1);
    EXPECT_EQ(missions, 0);

    tumble::MagicBoxDataLoader::cacheMap.clear();
    box.GetComponent<engine::BoxCollider>()->SetEnabled(true);
    touch.OnCollisionEnter(ContactWith(box.object()));
    tumble::GameData::IsNewPlayerHelp = false;
    EXPECT_EQ(player.body->bulletCount(), 2);
    EXPECT_EQ(Stat("takeballcount"), 2);
    EXPECT_EQ(missions, 1);
    EXPECT_EQ(game->roundPlayerDataInfo.besttakecount, 0);
}

}  // namespace
