// The gear-mode brain without physics: characters are placed by hand, the gear tile is a plain
// object, and the brain's outputs are read back from what it asked of its body.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LiveBotMatch.h"
#include "BrainThinker.h"
#include "TestWorld.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AIController2.h"
#include "ai/AIFactory.h"
#include "ai/AIRole.h"
#include "ai/BrainBody.h"
#include "ai/NPCGearLoader.h"
#include "arena/GearPositionController.h"
#include "characters/PlayerInfo.h"
#include "characters/RagdollBody.h"
#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::GameConstants;
using tumble::GearPositionController;

// Stands between the brain and the real body. Walk way and move state are kept for the tests to
// read, turning and throwing are dropped, and Body() still hands out the real body for the brain's
// questions about it.
class RecordingBody : public tumble::BrainBody {
public:
    engine::Handle<tumble::RagdollBody> body;
    engine::Handle<Object> root;
    // In these tests 3 is the state of a bot on its way and 5 that of one staying on the tile.
    int moveState = 3;
    Vector3 walkWay{0.0f};

    Object* RoleObject() const override { return root.Get(); }
    tumble::RagdollBody* Body() const override { return body.Get(); }
    int SlotIndex() const override { return 0; }
    bool IsTowerCopy() const override { return false; }
    int MoveState() const override { return moveState; }
    void SetMoveState(int s) override { moveState = s; }
    Vector3 WalkWayDirection() const override { return walkWay; }
    void SetWalkWayDirection(const Vector3& d) override { walkWay = d; }
    // Answers with the way last asked for, as if the body had turned there at once; no physics is
    // there to make it lag behind.
    Vector3 WalkDirection() const override { return walkWay; }
    void SetTargetYaw(float) override {}
    void LookRotation(float) override {}
    void Throw() override {}
};

// Adds no behaviour. It makes the planning steps callable, so a test can run one of them without a
// whole update.
class Brain : public tumble::AIController2 {
public:
    using AIController2::AIController2;
    using AIController2::CheckCanAction;
    using AIController2::CheckCanCatch;
    using AIController2::RandomCheck;
};

// Pointers to the parts of one character, filled by AddBot. They own nothing; the objects belong
// to the world.
struct Bot {
    Object* root = nullptr;
    tumble::AIRole* role = nullptr;
    tumble::AIBody* body = nullptr;
    tumble::AIBodyController* controls = nullptr;
};

bool Near(const Vector3& a, const Vector3& b) { return engine::Math3::Distance(a, b) < 1e-4f; }

class GearBrain : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The match comes before the bots because AddBot registers each of them with it.
        game = Object::Create("Match")->AddComponent<tumble::GameController>();
        game->updateGameState(tumble::RoundState::Playing);
        catches = Object::Create("Boxes")->AddComponent<tumble::CatchManager>();
        game->mapcenter = Object::Create("Centre");
        // The layout keeps directions apart: from the bot at the origin the tile lies 10 m along z
        // and the other character 20 m along x, well outside the response radius of 3 that tests
        // use.
        self = AddBot("Self", Vector3(0, 1, 0));
        other = AddBot("Other", Vector3(20, 1, 0));
        tile = Object::Create("gearTile4");
        tile->transform().SetPosition(Vector3(0, 0, 10));
        // A static handle that stands for the armed tile. Tests disarm the tile by emptying it;
        // the tile object itself stays in the world.
        GearPositionController::GearStageModel = tile;
    }

    /// The gear table: one row, read from a file as the game reads it.
    void GearRow(const std::string& open, int stayMs, int inductionMs) {
        // The data folder has to point to the temporary one before the reader is made, or it would
        // look for the table elsewhere.
        engine::Files::SetDataDir(data.path());
        engine::Files::WriteAtomic(data.File("NPCGear.xml"),
                                 "<NPCGear><item gearId=\"1\" openprobability=\"" + open + "\" staytime=\"" +
                                     std::to_string(stayMs) + "\" induction=\"" + std::to_string(inductionMs) +
                                     "\" dodge=\"0\" /></NPCGear>");
        Object::Create("Reader")->AddComponent<tumble::NPCGearLoader>();
        Frames(3);
        // With exactly one row loaded, a draw among the gear rows can give no other, so tests can
        // rely on its stay time.
        ASSERT_EQ(tumble::NPCGearLoader::Count(), 1u);
    }

    Bot AddBot(const std::string& name, Vector3 pos) {
        Bot b;
        b.root = Object::Create(name);
        auto* info = b.root->AddComponent<tumble::PlayerInfo>();
        info->isAI = true;
        b.role = b.root->AddComponent<tumble::AIRole>();
        b.controls = b.root->AddComponent<tumble::AIBodyController>();
        b.body = Object::Create(name + "Ball", &b.root->transform())->AddComponent<tumble::AIBody>();
        b.role->human = b.body;
        b.role->match = b.body->match = testutil::LiveBotMatch();  // as the roster hands it
        b.role->controls = b.controls;
        b.role->playerInfo = info;
        b.body->player = b.role;
        b.body->controls = b.controls;
        b.body->isStandUp = true;
        b.body->state = GameConstants::RoleState::Idle;
        // Comes after the wiring, since Place writes through both the body and the role.
        Place(b, pos);
        game->addAIPlayer(*b.root);
        return b;
    }
    static void Place(const Bot& b, Vector3 pos) {
        b.body->transform().SetPosition(pos);
        // The role keeps a position of its own beside the body's transform. With no physics to
        // bring them together, both are set, or the brain could judge by two different places.
        b.role->playerPos = pos;
    }
    Object* AddBox(Vector3 pos) {
        Object* box = Object::Create("Box");
        box->transform().SetPosition(pos);
        Object* lid = Object::Create("Lid", &box->transform());
        // The BallInfo sits two levels below the box, on the touch object under the lid, and that
        // is what the match lists. The caller gets the box itself, which is what it hides, targets
        // or destroys.
        catches->catchList.emplace_back(Object::Create("Touch", &lid->transform())->AddComponent<tumble::BallInfo>());
        return box;
    }
    Object* AddFlyingBall(Vector3 pos, Vector3 velocity) {
        Object* ball = Object::Create("Flying");
        ball->transform().SetPosition(pos);
        // Owned by the other character, so the bot meets it as somebody else's throw.
        ball->AddComponent<tumble::BallInfo>()->belongTo = other.root;
        auto* rb = ball->AddComponent<engine::Rigidbody>();
        // Without gravity the flight keeps its given direction, so the expected side step can be
        // stated exactly.
        rb->SetUseGravity(false);
        rb->SetVelocity(velocity);
        catches->throwCatchList.emplace_back(ball);
        return ball;
    }
    std::unique_ptr<Brain> MakeBrain() {
        auto rec = std::make_unique<RecordingBody>();
        rec->body = self.body;
        rec->root = self.root;
        // Taken before the move, as the brain owns the recorder from then on. The pointer follows
        // the newest brain and is good for as long as that brain lives.
        recorder = rec.get();
        auto brain = std::make_unique<Brain>(std::move(rec));
        brain->match = testutil::LiveBotMatch();  // as a brain's maker hands it
        return brain;
    }
    /// One frame of `dt` seconds in which the brain thinks once, as a bot's brain does.
    void Think(Brain& brain, float dt = 0.05f) {
        // Made once on first use and kept for later frames.
        if (!thinker) thinker = Object::Create("Thinker")->AddComponent<Thinker>();
        thinker->brain = &brain;
        thinker->body = self.body;
        // A real frame moves the clock and the flying balls by dt. Calling DoUpdate directly lets
        // the brain think with no time passing, so stays are timed through here.
        Frames(1, dt);
        // The thinker outlives the brain, which is a local of the test, so the pointer must not
        // remain for a later frame.
        thinker->brain = nullptr;
    }
    using Thinker = testutil::BrainThinker;
    Thinker* thinker = nullptr;

    testutil::TempDir data;
    tumble::GameController* game = nullptr;
    tumble::CatchManager* catches = nullptr;
    Bot self, other;
    Object* tile = nullptr;
    RecordingBody* recorder = nullptr;
};

TEST_F(GearBrain, TheTileIsChosenByTheGearRowsChanceWhileItIsArmedAndOthersAreAbout) {
    AddBox(Vector3(5, 0, 0));
    struct Case {
        const char* what;
        const char* open;
        bool armed;
        bool othersAbout;
        bool gearTable;
        int action;  ///< the plan every re-plan makes; 0: attack or fetch
    };
    // Plan 5 goes to the tile, 1 fetches a ball and 3 attacks. A chance of -1 can't be met by any
    // draw. With nobody else standing, or with no gear table, the fetch is left even though the
    // tile is armed.
    const Case cases[] = {
        {"certain chance", "1", true, true, true, 5},
        {"no chance", "-1", true, true, true, 0},
        {"no armed tile", "1", false, true, true, 0},
        {"nobody else about", "1", true, false, true, 1},
        {"no gear table: the tile means nothing", "1", true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the row of the case before; without this the case with no gear table would still
        // find one.
        tumble::NPCGearLoader::ResetStatics();
        if (c.gearTable) GearRow(c.open, 1500, 300);
        GearPositionController::GearStageModel = c.armed ? tile : nullptr;
        other.body->isStandUp = c.othersAbout;
        auto brain = MakeBrain();
        // The plan depends on a draw, so it is made twenty times to keep one lucky result from
        // passing.
        for (int i = 0; i < 20; ++i) {
            brain->RandomCheck();
            if (c.action == 0) {
                // Without the tile the brain may attack or fetch, and which one is drawn can vary,
                // so the list of choices is compared and not the choice.
                EXPECT_EQ(brain->actionList, (std::vector<int>{3, 1}));
            } else {
                EXPECT_EQ(brain->action_type, c.action);
            }
        }
        if (c.action == 5) {
            EXPECT_EQ(brain->target.Get(), tile);
            ASSERT_TRUE(brain->currentNature);
            EXPECT_EQ(brain->currentNature->staytime, 1500);
        }
    }
}

TEST_F(GearBrain, OnTheTileItStaysForTheRowsStayTimeThenRePlans) {
    GearRow("1", 1500, 300);
    auto brain = MakeBrain();
    brain->RandomCheck();
    ASSERT_EQ(brain->action_type, 5);
    brain->DoUpdate();
    EXPECT_GT(recorder->walkWay.z, 0.99f) << "toward the tile";
    EXPECT_NEAR(recorder->walkWay.x, 0.0f, 1e-4f);
    // About 0.36 m from the tile's centre, sideways, which still counts as being on it.
    Place(self, Vector3(0.3f, 1.0f, 9.8f));  // on it, its centre above the tile
    // This update starts the stay. It takes no time, so the whole 1500 ms are still ahead: 29
    // frames of 0.05 s make 1.45 s, and the thirtieth reaches 1.5 s.
    brain->DoUpdate();
    ASSERT_EQ(recorder->moveState, 5);
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0.0f)));
    for (int i = 0; i < 29; ++i) Think(*brain);
    EXPECT_EQ(recorder->moveState, 5) << "1.45 s";
    Think(*brain);
    EXPECT_EQ(recorder->moveState, 3) << "1.5 s";
    EXPECT_EQ(brain->action_type, 5) << "re-planned: the tile is still armed";
}

TEST_F(GearBrain, ABallFoundAtTheStartOfAStayIsSideSteppedWhileItExists) {
    // A stay of 5 s outlasts the few frames below, so no change of state can come from its running
    // out.
    GearRow("1", 5000, 300);
    auto brain = MakeBrain();
    brain->ballResponse = 3.0f;
    brain->RandomCheck();
    Place(self, Vector3(0.0f, 1.0f, 10.0f));
    // The stay begins before the ball exists; the first frame after it is the one that finds the
    // ball, 2 m away and within the radius of 3.
    brain->DoUpdate();
    ASSERT_EQ(recorder->moveState, 5);
    Object* ball = AddFlyingBall(Vector3(2, 1, 10), Vector3(-4, 0, 0));
    Think(*brain);
    // The turn takes (x, z) to (-z, x): a flight along (-1, 0) gives a step along (0, -1).
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, -1))) << "a quarter turn of the ball's flight";
    // At 50 m the ball is far beyond the radius, yet the step goes on, because once found it is
    // followed by its existence and not by its distance.
    ball->transform().SetPosition(Vector3(50, 1, 10));  // far away, but still there
    Think(*brain);
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, -1)));
    Object::Destroy(ball);
    // Two frames give the loss of the ball time to reach the brain before the check.
    Think(*brain);
    Think(*brain);
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0.0f))) << "the ball is gone: it stands on the tile";
    EXPECT_EQ(recorder->moveState, 5);

    // A ball arriving later in the stay is not looked for again; pushed off, it walks back.
    AddFlyingBall(Vector3(1, 1, 10), Vector3(-4, 0, 0));
    // One metre from the centre is off the tile, so the state goes back to 3 before the 5 s are
    // over.
    Place(self, Vector3(0.0f, 1.0f, 11.0f));
    Think(*brain);
    EXPECT_EQ(recorder->moveState, 3);
    EXPECT_EQ(brain->target.Get(), tile) << "no re-plan: back to the tile";
}

TEST_F(GearBrain, OnTheWayAnUnarmedWalkerIsSideSteppedAndAStandingOneAttacked) {
    GearRow("1", 1500, 300);
    auto brain = MakeBrain();
    brain->playerResponse = 3.0f;
    brain->RandomCheck();
    // About 1.41 m away on the ground, inside the radius of 3.
    Place(other, Vector3(1, 1, 1));
    other.controls->setWalkWayDirection(Vector3(0, 0, 1));
    brain->DoUpdate();
    // The same quarter turn as for a ball, here of the walker's way: (0, 1) gives (-1, 0). The
    // plan itself stays with the tile.
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(-1, 0, 0)));
    EXPECT_EQ(brain->action_type, 5);

    other.controls->setWalkWayDirection(Vector3(0.0f));
    // The bot holds no ball, so its attack needs a box to arm itself from.
    AddBox(Vector3(-5, 0, 0));
    brain->DoUpdate();
    EXPECT_EQ(brain->action_type, 3);
    EXPECT_EQ(brain->closePlayer.Get(), other.root);
}

TEST_F(GearBrain, FetchingWithoutAUsableBoxWalksToTheTileAndWithNeitherThePlanStays) {
    GearRow("1", 1500, 300);
    Object* box = AddBox(Vector3(5, 0, 0));
    // A hidden box remains in the match's list but can't be used, so the fetch has to look past
    // it.
    box->SetActive(false);
    auto brain = MakeBrain();
    // Set by hand, so the check starts from a fetch and no draw is involved.
    brain->action_type = 1;
    brain->CheckCanCatch();
    EXPECT_EQ(brain->action_type, 5);
    EXPECT_EQ(brain->target.Get(), tile);
    ASSERT_TRUE(brain->currentNature) << "a gear row drawn on the way to the tile";

    // Neither a box nor a tile: the two hand over once and stop.
    GearPositionController::GearStageModel.Reset();
    // The first half left the tile as the target; unless it is cleared, the null checks below
    // would not show what this call did.
    brain->target.Reset();
    brain->action_type = 1;
    brain->CheckCanCatch();
    EXPECT_EQ(brain->target.Get(), nullptr);
    brain->DoUpdate();  // and a re-plan from nothing ends too
    EXPECT_EQ(brain->target.Get(), nullptr);
}

TEST_F(GearBrain, ItsAttackTellsTheBallItNoticedItsRollAndEveryFlightFromIt) {
    // On its way to a box to arm itself for an attack, a ball flies by: the roll fails, or it
    // succeeds and the bot flees the ball again the next frame.
    struct Case {
        // Both the order and the number of lines count. The first tells that a ball was noticed,
        // the second how the roll went, and with a chance of 1 the success is told again on the
        // second update.
        float chance;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0.0f, {"检测有球！！！", "躲避球概率 未成功！！！"}},
        {1.0f, {"检测有球！！！", "躲避球概率 成功！！！", "躲避球概率 成功！！！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        Object* box = AddBox(Vector3(0, 0, 8));
        Object* ball = AddFlyingBall(Vector3(2, 1, 0), Vector3(-4, 0, 0));
        auto brain = MakeBrain();
        brain->ballResponse = 3.0f;
        brain->ballProbability = c.chance;
        // Plan and target are given directly, so no gear table is needed and the bot is already on
        // its way to the box.
        brain->action_type = 3;
        brain->target = box;
        engine::LogCapture log;
        // Two updates without a frame between them: the ball stays 2 m away, so the second one
        // faces the same danger as the first.
        brain->DoUpdate();
        brain->DoUpdate();
        std::vector<std::string> said;
        // Picks out the three known lines and keeps their order, so other messages logged
        // meanwhile do not matter.
        for (const engine::LogRecord& r : log.Records())
            for (const char* line : {"检测有球！！！", "躲避球概率 未成功！！！", "躲避球概率 成功！！！"})
                if (r.message == line) said.push_back(r.message);
        EXPECT_EQ(said, c.lines);
        Object::Destroy(ball);
        Object::Destroy(box);
        // The lists still hold entries for the destroyed objects; emptied, they leave the next
        // case with its own box and ball alone.
        catches->catchList.clear();
        catches->throwCatchList.clear();
    }
}

TEST_F(GearBrain, TheGearModeGivesEveryBotThisBrain) {
    // Mode 4 is the gear mode. Mode 2 is asked for as well, to show that the choice follows the
    // mode and not the bot, which is the same in both calls.
    std::unique_ptr<tumble::AI> brain = tumble::AIFactory::GetInstance().CreateAIController(*self.role, 4, nullptr);
    EXPECT_NE(dynamic_cast<tumble::AIController2*>(brain.get()), nullptr);
    brain = tumble::AIFactory::GetInstance().CreateAIController(*self.role, 2, nullptr);
    EXPECT_EQ(dynamic_cast<tumble::AIController2*>(brain.get()), nullptr);
}

}  // namespace
