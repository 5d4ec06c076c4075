#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "../ai/BotFixture.h"
#include "CharacterTestUtil.h"
#include "characters/Body.h"
#include "characters/RagdollBody.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "scenes/BodyScene.h"

namespace {

using engine::Vector3;
using tumble::Body;
using tumble::BodyScene;
using tumble::RagdollBody;
using RoleState = tumble::GameConstants::RoleState;

constexpr float kStep = 0.02f;
constexpr float kSlabDepth = 4.0f;  ///< as deep as the stage's floor pieces
constexpr float kCut = 0.02f;       ///< the cut between two pieces

/// Two floor slabs, tops at y = 0, 4 m deep, with a 2 cm cut along x = 0 between them, standing
/// as the stage's ring pieces do; nothing else below them.
class FloorCutTest : public testutil::BodyTestWorld {
protected:
    void SetUp() override {
        BodyTestWorld::SetUp();
        engine::Random::Global().Seed(5);
        const float width = 4.0f;
        for (float side : {-1.0f, 1.0f})
            testutil::MakeBox(Vector3(side * (kCut + width) * 0.5f, -kSlabDepth * 0.5f, 0.0f),
                              Vector3(width, kSlabDepth, 6.0f), tumble::names::kTagGround, 0.0f, tumble::names::kLayerIgnoreLadder)
                ->SetName("floor8");
    }
    void Steps(int n) { Frames(n, kStep); }
    /// A player body (the scene's own wide floor moved far down) or a bot, its ball at `at`.
    RagdollBody& MakeBody(bool player, const Vector3& at) {
        if (player) {
            scene_ = BodyScene::Create(at);
            scene_.floor->transform().SetPosition(Vector3(0.0f, -60.0f, 0.0f));
            return *scene_.body;
        }
        return *testutil::MakeBot(at).body;
    }
    /// Whether the body has stood up on top of the slabs, standing still or walking.
    static bool StandsOnTop(const RagdollBody& b) {
        return b.isStandUp && (b.state == RoleState::Idle || b.state == RoleState::Walk) &&
               b.transform().position().y > 0.0f;
    }
    BodyScene scene_;
};

// A fast drop-in onto the cut: the parts' continuous collision stops them on the slabs' tops
// instead of deep inside, where the slabs would push them into the cut.
TEST_F(FloorCutTest, ADropInOntoTheCutLandsOnTopAndStands) {
    for (bool player : {true, false}) {
        SCOPED_TRACE(player ? "player" : "bot");
        engine::World::Reset();
        SetUp();
        RagdollBody& body = MakeBody(player, Vector3(0.0f, 0.2f, 0.0f));
        body.SpawnAt(Vector3(0.0f, 0.2f, 0.0f));
        float lowest = 100.0f;
        bool stood = false;
        for (int i = 0; i < 500; ++i) {  // 4 s of drop, then 6 s
            Steps(1);
            lowest = std::min(lowest, body.transform().position().y);
            stood = stood || StandsOnTop(body);
        }
        EXPECT_GT(lowest, -0.05f) << "the ball sank into the floor";
        EXPECT_TRUE(stood);
    }
}

// A body that got into the cut all the same, in the states a drop-in, a knock-down and a
// knock-off leave it in: back on top and standing within a few seconds.
TEST_F(FloorCutTest, ABodyInTheCutIsBackOnTopAndStandingWithinSeconds) {
    struct Case {
        const char* what;
        bool player;
        RoleState state;
        bool hitDown;
        float ballY;
    };
    const Case cases[] = {
        {"player's drop-in", true, RoleState::Spawning, false, -0.6f},
        {"player knocked down", true, RoleState::Spawning, true, -1.1f},
        {"player knocked off", true, RoleState::FreeFall, false, -0.6f},
        {"bot's drop-in", false, RoleState::Spawning, false, -0.6f},
        {"bot knocked off", false, RoleState::FreeFall, false, -1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        SetUp();
        RagdollBody& body = MakeBody(c.player, Vector3(0.0f, c.ballY, 0.0f));
        body.state = c.state;
        body.isHitDown = c.hitDown;
        body.isInvincible = true;
        body.isStandUp = false;
        int steps = 0;
        while (steps < 300 && !StandsOnTop(body)) {  // 6 s
            Steps(1);
            ++steps;
        }
        EXPECT_TRUE(StandsOnTop(body)) << "state " << static_cast<int>(body.state) << " at y "
                                       << body.transform().position().y;
        EXPECT_FALSE(body.isHitDown) << "stood up as after any drop";
        Steps(110);
        EXPECT_FALSE(body.isInvincible) << "invincible for 2 s after the stand-up only";
    }
}

// A body knocked down onto a brick (a low crate that is no floor) touches no ground there: it
// must not lie on it, falling with its input off, for good, but slide off and stand on the floor.
TEST_F(FloorCutTest, ABodyKnockedDownOntoABrickSlidesOffAndStandsOnTheFloor) {
    for (const bool player : {true, false}) {
        SCOPED_TRACE(player ? "player" : "bot");
        engine::World::Reset();
        SetUp();
        testutil::MakeBox(Vector3(2.0f, 0.35f, 0.0f), Vector3(0.6f, 0.7f, 1.5f), tumble::names::kTagBrick);
        RagdollBody& body = MakeBody(player, Vector3(2.0f, 1.0f, 0.0f));
        // Just woken from the knock-down, on the brick: its stand-up comes while it is still down.
        body.state = RoleState::Fall;
        body.wakeUpTime = body.maxWakeUpTime;
        body.isHitDown = true;
        body.disableInput = true;
        body.isStandUp = false;
        const auto onTheFloor = [&] {
            return StandsOnTop(body) && body.transform().position().y < 0.5f && !body.disableInput;
        };
        int steps = 0;
        while (steps < 300 && !onTheFloor()) {  // 6 s
            Steps(1);
            ++steps;
        }
        EXPECT_TRUE(onTheFloor()) << "state " << static_cast<int>(body.state) << " at "
                                  << body.transform().position().x << ", " << body.transform().position().y
                                  << " input off " << body.disableInput;
    }
}

}  // namespace
