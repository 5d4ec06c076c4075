// The tower-mode brain without physics: characters, boxes, the tower and its pad are placed by
// hand, and the brain's outputs are read back from what it asked of its body.
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "LiveBotMatch.h"
#include "TestWorld.h"
#include "TargetInPlayCases.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AIController3.h"
#include "ai/AIFactory.h"
#include "ai/AIRole.h"
#include "ai/BrainBody.h"
#include "ai/NPCTurretLoader.h"
#include "arena/TowerController.h"
#include "arena/TowerGear.h"
#include "arena/TowerGearController.h"
#include "characters/CollisionProbe.h"
#include "characters/PlayerInfo.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::NPCTurret;

/// Records what the brain asks of its body; the throw takes the held ball away.
class RecordingBody : public tumble::BrainBody {
public:
    engine::Handle<tumble::RagdollBody> body;
    engine::Handle<Object> root;
    int moveState = 3;
    Vector3 walkWay{0.0f};
    Vector3 walkDirection{0.0f};
    float yaw = -1.0f;
    int throws = 0;

    Object* RoleObject() const override { return root.Get(); }
    tumble::RagdollBody* Body() const override { return body.Get(); }
    int SlotIndex() const override { return 0; }
    bool IsTowerCopy() const override { return false; }
    int MoveState() const override { return moveState; }
    void SetMoveState(int s) override { moveState = s; }
    Vector3 WalkWayDirection() const override { return walkWay; }
    void SetWalkWayDirection(const Vector3& d) override { walkWay = d; }
    Vector3 WalkDirection() const override { return walkDirection; }
    void SetTargetYaw(float y) override { yaw = y; }
    void LookRotation(float y) override { yaw = y; }
    void Throw() override {
        ++throws;
        if (tumble::RagdollBody* b = body.Get()) b->canCatch.Reset();
    }
};

class Brain : public tumble::AIController3 {
public:
    using AIController3::AIController3;
    using AIController3::RandomCheck;
};

struct Bot {
    Object* root = nullptr;
    tumble::AIBody* body = nullptr;
    tumble::PlayerInfo* info = nullptr;
};

class TowerBrain : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        game = Object::Create("Match")->AddComponent<tumble::GameController>();
        game->updateGameState(tumble::RoundState::Playing);
        game->isHasTower = true;
        catches = Object::Create("Boxes")->AddComponent<tumble::CatchManager>();
        game->mapcenter = Object::Create("Centre");
        tower = Object::Create("Tower")->AddComponent<tumble::TowerController>();
        game->towerController = tower;
        cannon = Object::Create(tumble::names::kCannonBatteryPao);
        cannon->transform().SetPosition(Vector3(0, 0, 20));
        pads = Object::Create("Pads")->AddComponent<tumble::TowerGearController>();
        pad = Object::Create("Pad", &pads->transform());
        pad->transform().SetPosition(Vector3(8, 0, 0));
        padRecord = pad->AddComponent<tumble::TowerGear>();
        pads->openTowerGear = pad;
        box = AddBox(Vector3(-6, 0, 0));
        self = AddBot("Self", Vector3(0, 0, 0), 1);
        other = AddBot("Other", Vector3(0, 0, -5), 2);
    }

    Bot AddBot(const std::string& name, Vector3 pos, int index) {
        Bot b;
        b.root = Object::Create(name);
        b.info = b.root->AddComponent<tumble::PlayerInfo>();
        b.info->isAI = true;
        b.info->playerIndex = index;
        auto* role = b.root->AddComponent<tumble::AIRole>();
        auto* controls = b.root->AddComponent<tumble::AIBodyController>();
        Object* ball = Object::Create(name + "Ball", &b.root->transform());
        b.body = ball->AddComponent<tumble::AIBody>();
        ball->AddComponent<tumble::CollisionProbe>();
        role->human = b.body;
        role->match = b.body->match = testutil::LiveBotMatch();  // as the roster hands it
        role->controls = controls;
        role->playerInfo = b.info;
        b.body->player = role;
        b.body->controls = controls;
        b.body->isStandUp = true;
        b.body->transform().SetPosition(pos);
        role->playerPos = pos;
        game->addAIPlayer(*b.root);
        return b;
    }

    Object* AddBox(Vector3 pos) {
        Object* b = Object::Create("Box");
        b->transform().SetPosition(pos);
        Object* lid = Object::Create("Lid", &b->transform());
        Object* part = Object::Create("Touch", &lid->transform());
        catches->catchList.emplace_back(part->AddComponent<tumble::BallInfo>());
        return b;
    }

    /// The brain of the bot "Self", made after the scene so it finds the cannon.
    std::unique_ptr<Brain> MakeBrain(std::optional<NPCTurret> row) {
        auto rec = std::make_unique<RecordingBody>();
        rec->body = self.body;
        rec->root = self.root;
        recorder = rec.get();
        auto brain = std::make_unique<Brain>(std::move(rec));
        brain->match = testutil::LiveBotMatch();  // as a brain's maker hands it
        brain->m_Turret = row;
        return brain;
    }

    void Arm(const Bot& b) {
        b.body->canCatch = Object::Create("Held");
        b.body->AddBulletCount(1, 0, -1);
    }

    /// A turret row with the five chances in order.
    static NPCTurret Row(float p1, float p2, float p3, float p4, float p5) { return NPCTurret{1, p1, p2, p3, p4, p5}; }

    tumble::GameController* game = nullptr;
    tumble::CatchManager* catches = nullptr;
    tumble::TowerController* tower = nullptr;
    tumble::TowerGearController* pads = nullptr;
    Object* cannon = nullptr;
    Object* pad = nullptr;
    tumble::TowerGear* padRecord = nullptr;  ///< which body stands on the pad
    Object* box = nullptr;
    Bot self, other;
    RecordingBody* recorder = nullptr;
};

TEST_F(TowerBrain, TheRowsChancesChooseThePadABoxAPlayerOrTheCannon) {
    enum class Manned { No, ByHuman, ByBot };
    struct Case {
        const char* name;
        std::optional<NPCTurret> row;
        Manned manned;
        bool armed;
        int action;
        const char* target;  ///< "pad", "box", "cannon" or "other" (the other bot's body)
    };
    const Case cases[] = {
        {"free, pad sure", Row(0, 0, 1, 0, 0), Manned::No, false, 2, "pad"},
        {"free, no pad, no attack", Row(0, 0, 0, 0, 0), Manned::No, true, 1, "box"},
        {"free, attack added and armed", Row(0, 0, 0, 1, 0), Manned::No, true, -1, nullptr},
        {"free, no turret row: fetch", std::nullopt, Manned::No, true, 1, "box"},
        {"human gunner, cannon sure, armed", Row(1, 0, 0, 0, 0), Manned::ByHuman, true, 4, "cannon"},
        {"human gunner, cannon sure, no ball", Row(1, 0, 0, 0, 0), Manned::ByHuman, false, 4, "box"},
        {"human gunner, never the cannon", Row(0, 1, 0, 0, 0), Manned::ByHuman, true, 1, "box"},
        {"bot gunner, cannon sure", Row(0, 1, 0, 0, 0), Manned::ByBot, true, 4, "cannon"},
        {"bot gunner, no cannon, attack", Row(1, 0, 0, 0, 1), Manned::ByBot, true, 3, "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tower->holdPlayer.Reset();
        tower->isMain = false;
        if (c.manned != Manned::No) tower->holdPlayer = Object::Create("Gunner");
        tower->isMain = c.manned == Manned::ByHuman;
        self.body->canCatch.Reset();
        if (c.armed) self.body->canCatch = Object::Create("Held");
        auto brain = MakeBrain(c.row);
        for (int draw = 0; draw < 20; ++draw) {
            brain->target.Reset();
            brain->RandomCheck();
            if (c.action < 0) {
                // The free-tower list holds fetch and attack; either is drawn.
                EXPECT_EQ(brain->actionList, (std::vector<int>{1, 3}));
                continue;
            }
            ASSERT_EQ(brain->action_type, c.action);
            const std::string t = c.target;
            Object* want = t == "pad" ? pad : t == "box" ? box : t == "cannon" ? cannon : &other.body->object();
            EXPECT_EQ(brain->target.Get(), want);
        }
    }
}

TEST_F(TowerBrain, WithoutATurretRowAMannedTowerIsAttackedOnEightyDrawsInOneHundredAndOne) {
    tower->holdPlayer = Object::Create("Gunner");
    Arm(self);
    auto brain = MakeBrain(std::nullopt);
    int cannonPicks = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        brain->RandomCheck();
        ASSERT_TRUE(brain->action_type == 4 || brain->action_type == 1) << brain->action_type;
        cannonPicks += brain->action_type == 4;
    }
    EXPECT_NEAR(static_cast<double>(cannonPicks) / draws, 80.0 / 101.0, 0.04);
}

TEST_F(TowerBrain, ABotWithoutATurretRowHasNothingToChooseAtAFreeTowerAndFetches) {
    // The table holds a row that would always choose the pad: a rowless bot takes none of it.
    auto* reader = Object::Create("Readers")->AddComponent<tumble::NPCTurretLoader>();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<NPCTurret><t turretId=\"4\" openprobability1=\"0\" openprobability2=\"0\" "
                                "openprobability3=\"1\" openprobability4=\"0\" openprobability5=\"0\"/></NPCTurret>"));
    reader->AnalyzingXML(doc);
    auto brain = MakeBrain(std::nullopt);
    for (int draw = 0; draw < 10; ++draw) {
        brain->target.Reset();
        brain->RandomCheck();
        EXPECT_TRUE(brain->actionList.empty());
        EXPECT_EQ(brain->action_type, 1);
        EXPECT_EQ(brain->target.Get(), box);
    }
}

TEST_F(TowerBrain, AFreeTowerWithoutAPadSendsTheBotForABall) {
    pad->SetActive(false);
    auto brain = MakeBrain(Row(0, 0, 1, 0, 0));
    brain->RandomCheck();
    EXPECT_EQ(brain->action_type, 1);
    EXPECT_EQ(brain->target.Get(), box);
}

TEST_F(TowerBrain, AtTheCannonItThrowsInsideItsBandBacksOffTooCloseAndClosesInTooFar) {
    tower->holdPlayer = Object::Create("Gunner");
    auto brain = MakeBrain(Row(1, 1, 0, 0, 0));
    struct Case {
        float distance;
        bool throws;
        float walkZ;  ///< the walk's z after the frame (toward the cannon is +z)
    };
    for (const Case& c : {Case{13, true, 0}, Case{11, false, -1}, Case{15, false, 1}}) {
        SCOPED_TRACE(c.distance);
        Arm(self);
        self.body->transform().SetPosition(Vector3(0, 0, 20 - c.distance));
        brain->action_type = 4;
        brain->target = cannon;
        recorder->throws = 0;
        recorder->walkWay = Vector3(0.0f);
        recorder->walkDirection = Vector3(0, 0, 1);  // already walking at the cannon
        brain->DoUpdate();
        EXPECT_EQ(recorder->throws, c.throws ? 1 : 0);
        EXPECT_NEAR(recorder->walkWay.z, c.walkZ, 1e-4f);
    }
    // Walking well off the cannon's line inside the band (backing off, or on from a box): it
    // turns and walks at the cannon, and throws once its walk points there, rather than walking
    // on out of the band.
    Arm(self);
    self.body->transform().SetPosition(Vector3(0, 0, 7));
    brain->action_type = 4;
    brain->target = cannon;
    recorder->throws = 0;
    recorder->walkWay = Vector3(0, 0, -1);
    recorder->walkDirection = Vector3(0, 0, -1);
    brain->DoUpdate();
    EXPECT_EQ(recorder->throws, 0);
    EXPECT_NEAR(recorder->yaw, 0.0f, 1e-3f);
    EXPECT_NEAR(recorder->walkWay.z, 1.0f, 1e-4f) << "it walks on away from the cannon";
    recorder->walkDirection = recorder->walkWay;
    brain->DoUpdate();
    EXPECT_EQ(recorder->throws, 1);
}

TEST_F(TowerBrain, ABallFetchedForTheCannonIsThrownAtTheCannonNotAtTheBox) {
    tower->holdPlayer = Object::Create("Gunner");
    auto brain = MakeBrain(Row(1, 1, 0, 0, 0));
    brain->RandomCheck();
    ASSERT_EQ(brain->action_type, 4);
    ASSERT_EQ(brain->target.Get(), box) << "without a ball it fetches one first";
    Arm(self);
    brain->OnColliderMagicBox();
    brain->DoUpdate();
    EXPECT_EQ(brain->target.Get(), cannon);
    EXPECT_EQ(recorder->throws, 0);
}

TEST_F(TowerBrain, AnAttackerThatHasNoBallHeadsForThePad) {
    auto brain = MakeBrain(Row(0, 0, 0, 0, 0));
    brain->action_type = 3;
    brain->target = &other.body->object();
    brain->DoUpdate();
    EXPECT_EQ(brain->action_type, 2);
    EXPECT_EQ(brain->target.Get(), pad);
}

TEST_F(TowerBrain, AnAttackedPlayerThatIsDownOrAwayIsNotThrownAt) {
    // Armed, inside the band and walking at the target the bot throws at once; a target that is
    // no longer fair game makes it plan anew instead.
    for (const testutil::TargetInPlayCase& c : testutil::kTargetInPlayCases) {
        SCOPED_TRACE(c.what);
        testutil::PutBackInPlay(*other.root, *other.body);
        auto brain = MakeBrain(Row(0, 0, 0, 0, 0));
        Arm(self);
        recorder->walkDirection = Vector3(0, 0, -1);
        brain->action_type = 3;
        brain->target = &other.body->object();
        c.spoil(*other.root, *other.body);
        brain->DoUpdate();
        EXPECT_EQ(recorder->throws, c.thrown ? 1 : 0);
    }
}

TEST_F(TowerBrain, ABotFillingThePadStaysOnItAndOneFindingItTakenRePlans) {
    auto brain = MakeBrain(Row(0, 0, 0, 0, 0));  // every re-plan here fetches
    brain->action_type = 2;
    brain->target = pad;
    self.body->transform().SetPosition(Vector3(4, 0, 0));
    brain->DoUpdate();
    EXPECT_EQ(brain->action_type, 2) << "on the way";
    EXPECT_NEAR(recorder->walkWay.x, 1.0f, 1e-4f);

    // Within 0.3 m of the pad, standing on it (the pad records its body): it keeps to the pad
    // for as long as the fill takes, frame after frame.
    padRecord->SetBody(&self.body->object());
    self.body->transform().SetPosition(Vector3(7.9f, 0.25f, 0.1f));
    for (int frame = 0; frame < 100; ++frame) brain->DoUpdate();
    EXPECT_EQ(brain->action_type, 2) << "filling the pad";
    EXPECT_EQ(brain->target.Get(), pad);
    EXPECT_GT(recorder->walkWay.x, 0.0f) << "still steering onto the pad's middle";
    EXPECT_LT(recorder->walkWay.z, 0.0f);

    // Another body fills the pad: within 0.3 m the bot plans anew.
    padRecord->Reset();
    padRecord->SetBody(&other.body->object());
    brain->DoUpdate();
    EXPECT_EQ(brain->action_type, 1) << "the pad is another's";
    padRecord->Reset();

    brain->action_type = 2;
    brain->target = pad;
    self.body->transform().SetPosition(Vector3(4, 0, 0));
    tower->holdPlayer = Object::Create("Gunner");
    brain->DoUpdate();
    EXPECT_NE(brain->action_type, 2) << "manned meanwhile";

    // Walking back to the centre with the pad as its plan, the bot keeps heading for the pad
    // and re-plans within 3 m of it.
    tower->holdPlayer.Reset();
    brain->action_type = 2;
    brain->target = pad;
    recorder->moveState = 4;
    self.body->transform().SetPosition(Vector3(0, 0, 0));
    brain->DoUpdate();
    EXPECT_NEAR(recorder->walkWay.x, 1.0f, 1e-4f);
    EXPECT_EQ(brain->action_type, 2);
    self.body->transform().SetPosition(Vector3(5.5f, 0, 0));
    brain->DoUpdate();
    EXPECT_EQ(brain->action_type, 1);
    EXPECT_EQ(recorder->moveState, 4);
}

TEST_F(TowerBrain, OnceTheTowerIsGoneNoNewPlanIsMade) {
    auto brain = MakeBrain(Row(0, 0, 1, 0, 0));
    brain->action_type = 1;
    brain->target = box;
    game->isHasTower = false;
    brain->RandomCheck();
    EXPECT_EQ(brain->action_type, 1);
    EXPECT_EQ(brain->target.Get(), box);
    // A plan that would re-plan (its target is gone) keeps the last walk.
    recorder->walkWay = Vector3(0, 0, 1);
    box->SetActive(false);
    brain->DoUpdate();
    EXPECT_EQ(brain->target.Get(), box);
    EXPECT_NEAR(recorder->walkWay.z, 1.0f, 1e-4f);
}

TEST_F(TowerBrain, ModeThreeGivesEveryBotTheTowerBrain) {
    auto* role = self.root->GetComponent<tumble::AIRole>();
    std::unique_ptr<tumble::AI> brain = tumble::AIFactory::GetInstance().CreateAIController(*role, 3, nullptr);
    auto* towerBrain = dynamic_cast<tumble::AIController3*>(brain.get());
    ASSERT_NE(towerBrain, nullptr);
    EXPECT_EQ(towerBrain->BatteryPao.Get(), cannon);
}

}  // namespace
