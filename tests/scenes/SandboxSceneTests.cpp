#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/Body.h"
#include "characters/BodyEntity.h"
#include "characters/Ragdoll.h"
#include "characters/Role.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"
#include "scenes/SandboxScene.h"
#include "scenes/Scenes.h"

namespace {

using engine::Vector3;
using RoleState = tumble::GameConstants::RoleState;

class SandboxSceneTest : public testutil::TestWorld {};

TEST_F(SandboxSceneTest, BuildsAndItsBodyStandsThenWalksWithTheKeys) {
    // Through the scene manager, as `--scene sandbox` loads it: the scene's objects wake only
    // after the whole scene is built.
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(tumble::kSandboxScene);
    ASSERT_NE(engine::Object::FindWithTag("Ground"), nullptr);
    ASSERT_EQ(tumble::Role::all.size(), 1u);
    tumble::Body* body = tumble::Role::all[0]->human.Get();
    ASSERT_NE(body, nullptr);
    Frames(200, 0.02f);  // 4 s: landing, wake-up, stand-up and input back
    EXPECT_TRUE(body->isStandUp);
    EXPECT_TRUE(body->state == RoleState::Idle || body->state == RoleState::Walk);
    EXPECT_FALSE(body->disableInput);
    ASSERT_NE(body->ragdoll.Get(), nullptr);
    const tumble::Ragdoll& r = *body->ragdoll.Get();
    auto y = [](const tumble::BodyEntity& p) { return p.transform->transform().position().y; };
    EXPECT_GT(y(r.partHead), y(r.partHips));
    EXPECT_GT(y(r.partHips), y(r.partBall));

    // W is the stick's up, which walks along +x, away from the camera.
    const Vector3 before = body->transform().position();
    engine::Input::NewFrame();
    engine::Input::InjectKey(engine::KeyCode::W, true);
    Frames(75, 0.02f);
    const Vector3 moved = body->transform().position() - before;
    EXPECT_GT(moved.x, 0.5f);
}

}  // namespace
