#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BallStage.h"
#include "core/LoadGameModeXML.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"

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

}  // namespace
