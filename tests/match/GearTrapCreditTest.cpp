// The trap zones under the trap rings: whoever falls in while a trap is recorded is credited to
// the character that set the trap off, told apart by character, never by name.
#include <string>

#include <gtest/gtest.h>

#include "BallStage.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/BoxCollider.h"
#include "match/GearFloorTriggerController.h"
#include "match/UIController.h"
#include "records/LoadAllGoldXML.h"

namespace {

using engine::Vector3;
using testutil::Character;

// Slots are the pIndex values the score list is searched by. They start at 1, which leaves 0 free
// to mean "no owner" in the case table.
constexpr int kPlayerSlot = 1;
constexpr int kBotSlot = 2;
constexpr int kTwinSlot = 3;

// One zone serves a player and two bots. The tests record a trap owner in the game's validBody and
// hand colliders straight to the zone, so no physics step is needed before the scores are read.
class GearTrapCredit : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        StartMatch(4);
        engine::Object::Create("Canvas")->AddComponent<tumble::UIController>();
        // Equal bounds pin the gold drawn to exactly 2, so the cases can expect a fixed sum.
        tumble::LoadAllGoldXML::GoldData.minGold = tumble::LoadAllGoldXML::GoldData.maxGold = 2;
        player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), kPlayerSlot);
        bot = AddCharacter(true, Vector3(0.0f, 0.2f, 4.0f), kBotSlot);
        twin = AddCharacter(true, Vector3(4.0f, 0.2f, 0.0f), kTwinSlot);
        twin.info->playerName = player.info->playerName;  // a bot may carry the player's name
        zone = engine::Object::Create(tumble::names::kTrapZone)->AddComponent<tumble::GearFloorTriggerController>();
    }

    // The lookup is unchecked: the character needs a child of this name that carries a collider.
    static engine::Collider& BallOf(const Character& c) {
        return *c.root->transform().Find(tumble::names::kBallObject)->object().GetComponent<engine::Collider>();
    }
    int64_t Score(int slot) { return Entry(slot)->score; }
    // Gives null for a slot without an entry, which Score() would dereference, so ask only for
    // characters already added.
    tumble::PlayerScore* Entry(int slot) {
        for (const auto& e : tumble::PlayerScoreController::scoreList)
            if (e->pIndex == slot) return e.get();
        return nullptr;
    }

    Character player, bot, twin;
    tumble::GearFloorTriggerController* zone = nullptr;
};

TEST_F(GearTrapCredit, AFallIntoTheZoneScoresForTheTrapsOwner) {
    struct Case {
        const char* name;
        int owner;   ///< 0 none, else the owner's slot
        int victim;  ///< the slot falling in
        int player, bot, twin;  ///< scores afterwards
        int gold;    ///< gold paid
    };
    // The twin rows catch a comparison by name: it would take the twin's fall for the player's own
    // and score 0 instead of 1, or mix up whom the twin's trap credits.
    const Case cases[] = {
        {"the player's trap takes a bot", kPlayerSlot, kBotSlot, 1, 0, 0, 2},
        {"a bot's trap takes the player", kBotSlot, kPlayerSlot, 0, 1, 0, 0},
        {"the owner falls into its own trap", kBotSlot, kBotSlot, 0, 0, 0, 0},
        {"the player's trap takes a bot of the same name", kPlayerSlot, kTwinSlot, 1, 0, 0, 2},
        {"a bot of the player's name takes the player", kTwinSlot, kPlayerSlot, 0, 0, 1, 0},
        {"no trap is recorded", 0, kBotSlot, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so scores and gold start afresh each time: a paid case ends
        // at 10 + 2 = 12, the others at 10.
        for (const auto& e : tumble::PlayerScoreController::scoreList) e->score = 0;
        engine::Preferences::SetInt("Gold", 10);
        // Any slot but the player's or the bot's yields the twin, even 0, hence the owner check
        // below.
        const auto of = [&](int slot) -> Character& { return slot == kPlayerSlot ? player : slot == kBotSlot ? bot : twin; };
        game->validBody.Reset();
        if (c.owner) game->validBody = of(c.owner).body;
        zone->OnTriggerEnter(BallOf(of(c.victim)));
        EXPECT_EQ(Score(kPlayerSlot), c.player);
        EXPECT_EQ(Score(kBotSlot), c.bot);
        EXPECT_EQ(Score(kTwinSlot), c.twin);
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), 10 + c.gold);
    }
}

TEST_F(GearTrapCredit, OnlyACharactersBallCounts) {
    game->validBody = player.body;
    engine::Object* part = engine::Object::Create("Hips", &bot.root->transform());
    zone->OnTriggerEnter(*part->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(Score(kPlayerSlot), 0);
    // The same bot's ball now scores, which shows the owner was recorded all along and the hips
    // alone were refused.
    zone->OnTriggerEnter(BallOf(bot));
    EXPECT_EQ(Score(kPlayerSlot), 1);
}

}  // namespace
