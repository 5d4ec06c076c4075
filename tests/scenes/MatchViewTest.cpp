#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "characters/Ragdoll.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "match/GameController.h"
#include "scenes/Scenes.h"

namespace {

using engine::Vector3;
namespace names = tumble::names;

// What the player sees of a match on the shipped stage, through the match camera.
class MatchView : public testutil::TestWorld {
protected:
    void Open() {
        engine::Preferences::SetInt("PlayerGameModel", 1);
        engine::Preferences::SetInt("PlayerGame1", 1);  // played before: no introduction
        tumble::RegisterGameScenes();
        engine::SceneManager::LoadSceneImmediate(names::kStage1Index);
    }
    static bool InView(const engine::Camera& cam, const Vector3& world) {
        const Vector3 v = cam.WorldToViewportPoint(world);
        return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    }
};

// From the ready count-down on, the camera shows the arena and the player; it never looks at
// the sky or past the arena while the match begins.
TEST_F(MatchView, TheCameraShowsTheArenaAndThePlayerFromTheCountDownOn) {
    Open();
    tumble::GameController* game = nullptr;
    int watched = 0, lost = 0, afterGo = 0;
    for (int i = 0; i < 2500 && afterGo < 150; ++i) {
        Frames(1, 0.02f);
        game = tumble::GameController::Instance.Get();
        if (!game || (game->gameState() != tumble::RoundState::Ready && game->gameState() != tumble::RoundState::Playing)) continue;
        if (game->gameState() == tumble::RoundState::Playing) ++afterGo;
        const engine::Camera* cam = game->humanCamera.Get();
        ASSERT_NE(cam, nullptr);
        engine::Object* player = game->getMainPlayer();
        const tumble::Ragdoll* rag = player ? player->GetComponentInChildren<tumble::Ragdoll>() : nullptr;
        ++watched;
        if (!InView(*cam, Vector3(0.0f)) || !rag || !InView(*cam, rag->transform().position())) ++lost;
    }
    ASSERT_GT(afterGo, 0) << "the match never reached GO";
    EXPECT_GT(watched, 200);
    EXPECT_EQ(lost, 0) << "frames from the count-down on that showed neither the arena's centre nor the player";
}

// The name over each character stays clear of it and smaller than it, on a small and a large
// portrait screen alike.
TEST_F(MatchView, NameLabelsStandAboveTheCharactersAndDoNotHideThem) {
    Open();
    tumble::GameController* game = nullptr;
    int afterGo = 0;
    for (int i = 0; i < 2500 && afterGo < 100; ++i) {
        Frames(1, 0.02f);
        game = tumble::GameController::Instance.Get();
        if (game && game->gameState() == tumble::RoundState::Playing) ++afterGo;
    }
    ASSERT_EQ(afterGo, 100);
    const engine::Camera* cam = game->humanCamera.Get();
    ASSERT_NE(cam, nullptr);
    for (const auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        engine::Screen::SetSize(w, h);
        int checked = 0;
        for (const auto& handle : game->allPlayerList) {
            engine::Object* root = handle.Get();
            tumble::Ragdoll* rag = root ? root->GetComponentInChildren<tumble::Ragdoll>() : nullptr;
            engine::Object* tag = rag ? rag->nameTag.Get() : nullptr;
            engine::Transform* nameObject = tag ? tag->transform().Find("Name") : nullptr;
            auto* name = nameObject ? nameObject->object().GetComponent<engine::TextMesh>() : nullptr;
            if (!name || name->text.empty() || !rag->partHead.transform) continue;
            SCOPED_TRACE(name->text);
            Vector3 local[4];
            name->LocalQuad(local);
            float labelTop = -1e9f, labelBottom = 1e9f;
            for (const Vector3& corner : local) {
                const float y = cam->WorldToScreenPoint(name->transform().TransformPoint(corner)).y;
                labelTop = std::max(labelTop, y);
                labelBottom = std::min(labelBottom, y);
            }
            // The character from its feet (the ball under it) to the top of its head.
            const Vector3 head = rag->partHead.transform->transform().position();
            const float headTop = cam->WorldToScreenPoint(head + Vector3(0.0f, 0.15f, 0.0f)).y;
            const float feet = cam->WorldToScreenPoint(rag->transform().position() - Vector3(0.0f, 0.3f, 0.0f)).y;
            const float bodyHeight = headTop - feet;
            ASSERT_GT(bodyHeight, 0.0f);
            EXPECT_GT(labelBottom, headTop) << "the label overlaps its character";
            EXPECT_LT(labelTop - labelBottom, 0.8f * bodyHeight) << "the label is as tall as its character";
            EXPECT_GT(labelTop - labelBottom, 0.004f * static_cast<float>(h)) << "too small to read";
            ++checked;
        }
        EXPECT_GE(checked, 2);
    }
}

}  // namespace
