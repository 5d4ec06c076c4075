#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/EffectRandomPosition.h"
#include "arena/FallDownAnimation.h"
#include "arena/FallGearController.h"
#include "arena/FallRoadCreate.h"
#include "arena/RoadRow.h"
#include "characters/CharacterTestUtil.h"
#include "core/Names.h"
#include "core/ProgressController.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshRenderer.h"

namespace {

namespace names = tumble::names;
using engine::Object;

// The fall road in its smallest form: the 28 named pieces under "staticscene_1", the gear with
// its controller, placement, fade-in and an animator holding "animation", the player's gear
// panel, and one player and one bot body.
class FallRoadTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Object* parent = Object::Create(names::kFallRoadParent);
        parent->AddComponent<tumble::FallRoadCreate>();
        for (int row = 0; row < 8; ++row)
            for (const char* name : names::kFallRoad[row]) {
                if (!name) continue;
                Object* piece = Object::Create(name, &parent->transform());
                piece->SetTag(names::kTagEffectPos);
                piece->AddComponent<tumble::RoadRow>()->ROW = row + 1;
                piece->AddComponent<engine::MeshRenderer>();
                piece->AddComponent<engine::MeshCollider>();
                piece->transform().SetPosition(engine::Vector3(2.0f * static_cast<float>(row), 0.0f, 0.0f));
                pieces.push_back(piece);
            }
        gear = Object::Create(names::kFallGear);
        gear->AddComponent<engine::MeshRenderer>();
        auto controller = std::make_shared<engine::AnimatorController>("gear");
        controller->AddInt("animation");
        controller->AddInt("anim");
        controller->AddState("shown");
        gear->AddComponent<engine::Animator>()->SetController(controller);
        gear->AddComponent<tumble::FallDownAnimation>();
        place = gear->AddComponent<tumble::EffectRandomPosition>();
        trap = gear->AddComponent<tumble::FallGearController>();

        panel = Object::Create(names::kGearPanel);
        Object::Create(names::kFallGearProgress, &panel->transform())->AddComponent<tumble::ProgressController>();
        panel->SetActive(false);
        trap->gearPanel = panel;

        player = Object::Create("player")->AddComponent<testutil::TestBody>(true);
        bot = Object::Create("bot")->AddComponent<testutil::TestBody>(false);
        Frames(1, 0.02f);  // the gear takes its first piece
    }

    Object* Piece(const std::string& name) const { return Object::Find(name); }
    static bool On(const Object* piece) {
        return piece->GetComponent<engine::MeshRenderer>()->enabled() &&
               piece->GetComponent<engine::MeshCollider>()->enabled();
    }
    std::set<std::string> Standing() const {
        std::set<std::string> on;
        for (const Object* p : pieces)
            if (On(p)) on.insert(p->name());
        return on;
    }
    void PutGearOn(const std::string& name) { place->random = Piece(name); }

    struct Touch {
        tumble::IBody* body;
        Object* touched;
    };
    /// The foot contacts of the coming physics step, then the step.
    void Step(std::initializer_list<Touch> touches) {
        for (const Touch& t : touches) {
            if (!t.body || !t.touched) continue;
            engine::Collision c;
            c.gameObject = t.touched;
            const bool human = t.body->IsPlayerBody();
            trap->OnMyCollisionStay(c, human ? t.body : nullptr, human ? nullptr : t.body);
        }
        Frames(1, 0.02f);
    }
    void Step(tumble::IBody* body, Object* touched) { Step({Touch{body, touched}}); }
    void Stand(tumble::IBody* body, Object* touched, int steps) {
        for (int i = 0; i < steps; ++i) Step(body, touched);
    }
    float PanelFill() const {
        return panel->transform().Find(names::kFallGearProgress)->object().GetComponent<tumble::ProgressController>()->toPercent;
    }

    std::vector<Object*> pieces;
    Object* gear = nullptr;
    Object* panel = nullptr;
    tumble::EffectRandomPosition* place = nullptr;
    tumble::FallGearController* trap = nullptr;
    tumble::IBody* player = nullptr;
    tumble::IBody* bot = nullptr;
};

TEST_F(FallRoadTest, TheRoadFallsAroundThePieceAndComesBackWhole) {
    struct Case {
        const char* piece;
        std::set<std::string> standing;
    };
    const Case cases[] = {
        {"-Object005", {"-Object004", "-Object003", "-Object005"}},
        {"-Object004", {"-Object004"}},
        {"-Object030", {"-Object028", "-Object029", "-Object030"}},
        {"-Object014", {"-Object015", "-Object014"}},
    };
    tumble::FallRoadCreate& road = *tumble::FallRoadCreate::instance.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        road.createRoad(Piece(c.piece));
        EXPECT_EQ(Standing(), c.standing);
        road.revertRoad();
        EXPECT_EQ(Standing().size(), pieces.size());
    }
    // A piece with no known row leaves the road as it is; a missing piece is skipped.
    Piece("-Object020")->GetComponent<tumble::RoadRow>()->ROW = 0;
    Piece("-Object006")->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    road.createRoad(Piece("-Object020"));
    EXPECT_EQ(Standing().size(), pieces.size() - 1);
    Object* gone = Piece("-Object012");
    std::erase(pieces, gone);
    Object::Destroy(gone);
    Frames(1, 0.02f);
    road.createRoad(Piece("-Object010"));
    EXPECT_EQ(Standing(), (std::set<std::string>{"-Object011", "-Object010"}));
}

// The player's panel fills over half a second; the road falls, the gear stays down for five
// seconds (touches ignored), fades in over one more and comes back on a piece of the road.
TEST_F(FallRoadTest, ThePlayerSetsTheGearOffAndTheRoadReturnsSixSecondsLater) {
    ASSERT_NE(place->random.Get(), nullptr);
    PutGearOn("-Object005");
    Stand(player, gear, 20);
    EXPECT_TRUE(trap->isLoading);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(PanelFill(), 0.8f, 0.05f);
    EXPECT_FALSE(trap->IsSunk());
    // Standing on the piece under the gear counts as standing on the gear.
    Stand(player, Piece("-Object005"), 10);
    EXPECT_EQ(trap->timesSetOff(), 1);
    EXPECT_TRUE(trap->IsSunk());
    EXPECT_FALSE(trap->isLoading);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Standing(), (std::set<std::string>{"-Object004", "-Object003", "-Object005"}));

    // Sunk: nobody is taken on, for the five seconds and during the fade-in.
    Stand(bot, gear, 5 * 50 + 40);
    EXPECT_FALSE(trap->isLoading);
    EXPECT_TRUE(trap->IsSunk());
    EXPECT_EQ(Standing().size(), 3u);
    Frames(10, 0.02f);
    EXPECT_FALSE(trap->IsSunk());
    EXPECT_EQ(Standing().size(), pieces.size());
    EXPECT_EQ(trap->timesSetOff(), 1);
    const Object* now = place->random.Get();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(gear->transform().position(), now->transform().position() + place->offset);
}

TEST_F(FallRoadTest, StepsOffAndSecondComersResetNothingButTheirOwn) {
    // A bot sets the gear off without a panel; a player arriving meanwhile does not take over.
    Stand(bot, gear, 10);
    EXPECT_FALSE(panel->activeSelf());
    Step({{player, gear}, {bot, gear}});
    EXPECT_EQ(trap->stayBody.Get(), bot);
    EXPECT_TRUE(trap->isAI);
    // The player stepping onto the road forgets nothing of the bot's stay.
    Step({{player, Piece("-Object010")}, {bot, gear}});
    EXPECT_TRUE(trap->isLoading);
    EXPECT_EQ(trap->stayBody.Get(), bot);
    // Nor does the bot's own foot rubbing against its own leg.
    Object* leg = Object::Create("LeftThigh", &bot->transform());
    Step({{bot, leg}, {bot, gear}});
    Step({{bot, gear}, {bot, leg}});
    EXPECT_EQ(trap->stayBody.Get(), bot);
    EXPECT_GT(trap->stayTime, 0.03f);
    Stand(bot, gear, 20);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(trap->timesSetOff(), 1);
}

// A character that jumps or is knocked off the gear touches nothing else on the way: it is
// forgotten after one step without contact, and the gear does not go off under nobody.
TEST_F(FallRoadTest, ACharacterLeavingThroughTheAirIsForgotten) {
    Stand(player, gear, 15);
    ASSERT_TRUE(trap->isLoading);
    ASSERT_TRUE(panel->activeSelf());
    Stand(nullptr, nullptr, 1);
    EXPECT_FALSE(trap->isLoading);
    EXPECT_EQ(trap->stayBody.Get(), nullptr);
    EXPECT_FALSE(panel->activeSelf());
    Stand(nullptr, nullptr, 40);
    EXPECT_EQ(trap->timesSetOff(), 0);
    // Landing on the road instead clears it too; coming back starts the stay from zero.
    Stand(player, gear, 15);
    Step(player, Piece("-Object003"));
    EXPECT_FALSE(trap->isLoading);
    Stand(player, gear, 15);
    EXPECT_EQ(trap->timesSetOff(), 0);
    Stand(player, gear, 15);
    EXPECT_EQ(trap->timesSetOff(), 1);
}

}  // namespace
