#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "lobby/TimerController.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "lobby/ShopManager.h"
#include "scenes/Scenes.h"

namespace {

// The app clock belongs to the lobby: every scene with the lobby hub has exactly one (its play
// time, online time and strength tick run there once), and no other scene has one.
class AppClockScenes : public testutil::TestWorld {};

TEST_F(AppClockScenes, EveryLobbySceneHasOneClockAndNoOtherSceneHasAny) {
    tumble::RegisterGameScenes();
    int lobbies = 0;
    for (int index = 0; index <= 1000; ++index) {
        if (!engine::SceneManager::Has(index)) continue;
        SCOPED_TRACE("scene " + std::to_string(index));
        engine::SceneManager::LoadSceneImmediate(index);
        Frames(2);
        const bool lobby = !engine::World::FindAll<tumble::ShopManager>(true).empty();
        lobbies += lobby ? 1 : 0;
        EXPECT_EQ(engine::World::FindAll<tumble::TimerController>(true).size(), lobby ? 1u : 0u);
    }
    EXPECT_GT(lobbies, 1) << "the menu and its variants";
}

}  // namespace
