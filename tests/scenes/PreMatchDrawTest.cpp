// A buff bought before the match is on the player's body when the match starts: from the
// capsule station and from the slot machine, through the scenes the game ships.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "arena/BodyBuffList.h"
#include "arena/BodyBuffController.h"
#include "arena/IBuff.h"
#include "characters/Body.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "host/HostApplication.h"
#include "host/HostServices.h"
#include "host/ScriptedHost.h"
#include "match/GameController.h"
#include "records/BuffDataLoader.h"
#include "records/RecordsForHost.h"
#include "rewards/CapsuleStationController.h"
#include "rewards/SlotMachineController.h"
#include "scenes/Scenes.h"

namespace {

using tumble::CapsuleStationController;
using tumble::SlotMachineController;
namespace names = tumble::names;

// Seconds of game time in each frame stepped by hand while the slot machine's reels turn.
constexpr float kStep = 0.02f;

// Sets up a returning player with a scripted host and the shipped scenes, so that a test can load
// a draw scene, buy there and follow the game into the match.
class PreMatchDraw : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The host goes in before the host services are created further down, so they start with
        // the scripted one in place.
        tumble::HostApplication::Install(std::make_unique<tumble::ScriptedHost>());
        tumble::RegisterGameScenes();
        tumble::CreateHostServices(std::make_shared<tumble::RecordsForHost>());
        for (int m = 1; m <= 4; ++m) engine::Preferences::SetInt("PlayerGame" + std::to_string(m), 1);
        engine::Preferences::SetInt("MyStrength", 20);
        engine::Preferences::SetInt("FristLogin", 1);
        // A player who agreed to the consent panel long ago: the loading goes straight on.
        engine::Preferences::SetInt("PubSDKEntered", 1);
        engine::Preferences::SetString("Name", "Pip");
        // A static that outlives scene loads. It is set once here, so both draws lead to a match
        // on the same stage.
        tumble::SenceName::SenceIndex = names::kStage1Index;
    }
    void TearDown() override {
        // The host was installed through a static call and is not owned by the world, so it is
        // taken out here before the base class tears the world down.
        tumble::HostApplication::Install(nullptr);
        TestWorld::TearDown();
    }
    /// The types of the buffs on the player's body once the match has its player.
    std::vector<int> BuffsAtSpawn() {
        // Filled in by the polling lambda through its reference capture. It stays null if no
        // player body appears within 20 seconds, and the empty list then returned fails the
        // caller's comparison with a purchase that is not empty.
        tumble::Body* body = nullptr;
        StepUntil(
            [&] {
                // Looked up afresh on every poll, because the match scene is still loading at
                // first and neither the controller nor its player need exist yet.
                tumble::GameController* game = tumble::GameController::Instance.Get();
                body = game && game->player ? game->player->GetComponentInChildren<tumble::Body>() : nullptr;
                return body != nullptr;
            },
            20.0f);
        std::vector<int> types;
        if (!body) return types;
        for (const auto& c : tumble::BodyBuffList::ControllersOf(*body))
            if (c && c->buff) types.push_back(c->buff->GetBuffType());
        return types;
    }
};

TEST_F(PreMatchDraw, TheBuffBoughtBeforeTheMatchIsOnThePlayerAtItsSpawn) {
    struct Case {
        const char* what;
        int mode;
        int sceneIndex;
        std::function<std::vector<int>()> buy;  ///< draws and leaves; answers the types bought
    };
    const Case cases[] = {
        {"capsule station", 3, names::kCapsuleStationIndex,
         [] {
             auto* station = engine::Object::Find(names::kCanvas)->GetComponent<CapsuleStationController>();
             station->CostGoldClick();  // the capsule rolls out and the station enters the match
             // The type is copied right after the click, while the static still holds the
             // purchase. By the time the player has spawned it is expected to be empty again.
             return CapsuleStationController::buyBuff ? std::vector<int>{CapsuleStationController::buyBuff->type}
                                                      : std::vector<int>{};
         }},
        {"slot machine", 1, names::kSlotMachineIndex,
         [] {
             auto* machine = engine::Object::Find(names::kCanvas)->GetComponent<SlotMachineController>();
             // Waits for the reels to stop before buying, for at most 150 frames of 0.02 seconds,
             // which is 3 seconds.
             for (int i = 0; i < 150 && machine->AnyTurning(); ++i) engine::World::Frame(kStep);
             machine->allBuyClick();
             std::vector<int> types;
             // Read before the machine is closed, since closing leads on to the match, after which
             // this list is expected to be empty.
             for (const auto& [reel, row] : SlotMachineController::getBuffList) types.push_back(row.type);
             machine->CloseMachine();
             return types;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Preferences::SetInt("PlayerGameModel", c.mode);
        // Set again for each case, so what the first draw spends does not reduce the gold of the
        // second.
        engine::Preferences::SetInt("Gold", 100000);
        engine::SceneManager::LoadSceneImmediate(c.sceneIndex);
        ASSERT_TRUE(StepUntil([] { return !tumble::BuffDataLoader::buffList.empty(); }, 1.0f));
        // The condition is never true, so this simply lets a further 0.1 seconds pass before the
        // purchase. Its result is ignored on purpose.
        StepUntil([] { return false; }, 0.1f);
        std::vector<int> bought = c.buy();
        // Without this, a draw that bought nothing would match a body with no buffs and the case
        // would pass without testing anything.
        ASSERT_FALSE(bought.empty());
        std::vector<int> onBody = BuffsAtSpawn();
        // The order of purchase and the order on the body need not agree. Sorting both ignores
        // order but still counts duplicates: bought types 2, 5, 5 would not equal 2, 5 on the
        // body.
        std::sort(bought.begin(), bought.end());
        std::sort(onBody.begin(), onBody.end());
        EXPECT_EQ(onBody, bought);
        // These statics survive the scene change, so anything left in them could be applied again
        // in a later match. All three are checked after either draw.
        EXPECT_FALSE(CapsuleStationController::buyBuff) << "one draw serves one match";
        EXPECT_TRUE(SlotMachineController::getBuffList.empty());
        EXPECT_TRUE(SlotMachineController::selectList.empty());
    }
}

}  // namespace
