// The floor fall of a map: the outer rings drop one by one, the next ring blinks first, the
// play and spawn areas shrink with them, and what falls is caught under the stage.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/CheckDown.h"
#include "arena/GroudDownController.h"
#include "arena/GroundColorController.h"
#include "arena/SceneDownController.h"
#include "arena/SphereOfActivity.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::SceneDownController;

// The frame length and the frame rate must agree: 20 frames of 0.05 s make one second. Change one
// without the other and the sample times below no longer mean seconds.
constexpr float kFrame = 0.05f;
constexpr int kFramesPerSecond = 20;

// A small map: two pieces in each of rings 9 to 12 plus "floor120", with prop, body and play areas
// that start at the same scale. The blink, catcher and floor-bound tests build their own objects
// beside it and do not call SetGroudIsKinematic.
class FloorFall : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        root = Object::Create("map1");
        for (int ring = 9; ring <= 12; ++ring)
            for (int i = 0; i < 2; ++i) Piece("floor" + std::to_string(ring));
        longName = Piece("floor120");  // still ring 12: rings are matched by prefix
        props = Object::Create(tumble::names::kBornPositionController);
        props->transform().SetLocalScale(Vector3(3.0f, 1.0f, 3.0f));
        bodies = Object::Create(tumble::names::kPlayerBorn);
        bodies->transform().SetLocalScale(Vector3(3.0f, 1.0f, 3.0f));
        Object* centre = Object::Create(tumble::names::kMapCenter);
        // Three different coordinates, so that a swapped axis shows. The height of 5 must not
        // reach the play area, which is expected to stay at y = 0.
        centre->transform().SetPosition(Vector3(1.0f, 5.0f, 2.0f));
        play = Object::Create(tumble::names::kPlayArea);
        play->transform().SetLocalScale(Vector3(3.0f, 1.0f, 3.0f));
        play->AddComponent<tumble::SphereOfActivity>()->mapcenter = centre;
        floors = root->AddComponent<SceneDownController>();
        // mapcenter is set after AddComponent has returned, and the first test reads the play
        // area's position without running a frame of its own, so this frame has to be enough to
        // place it.
        Frames(1, kFrame);
    }

    Object* Piece(const std::string& name) {
        Object* piece = Object::Create(name, &root->transform());
        piece->SetTag(tumble::names::kTagGround);
        // Down() and Blinking() look at this list, so pieces made with Object::Create directly,
        // such as the "floor5" ones, do not count in them.
        pieces.push_back(piece);
        return piece;
    }

    // Adding 0.5 rounds to the nearest frame, because the cast alone would drop a frame whenever
    // the product lands just under a whole number: 0.45 s gives 9 frames, 0.1 s gives 2.
    void Seconds(float s) { Frames(static_cast<int>(s * kFramesPerSecond + 0.5f), kFrame); }

    /// Rings down (with a rigid body) and rings blinking, in the ring order 9 to 12.
    std::string Down() const { return Mark([](Object& p) { return p.GetComponent<engine::Rigidbody>() != nullptr; }); }
    // Looks for the component, not for a blink in progress. As the component stays after its
    // blink, a ring keeps its mark here even once it has fallen.
    std::string Blinking() const {
        return Mark([](Object& p) { return p.GetComponent<tumble::GroundColorController>() != nullptr; });
    }
    // Writes one character per ring: '-' if no piece satisfies the predicate, '#' if all do, '?'
    // if just some do. "---#" thus means ring 12 complete and rings 9 to 11 untouched; had
    // "floor120" stayed behind, the last character would be '?'.
    template <class F>
    std::string Mark(F has) const {
        std::string out;
        for (int ring = 9; ring <= 12; ++ring) {
            int n = 0, of = 0;
            for (Object* p : pieces)
                if (SceneDownController::InRing(*p, ring) && (ring != 1)) {
                    ++of;
                    n += has(*p) ? 1 : 0;
                }
            // The zero test comes first, so a ring without pieces reads '-' and not '#'.
            out += n == 0 ? '-' : n == of ? '#' : '?';
        }
        return out;
    }
    float PropScale() const { return props->transform().localScale().x; }

    Object* root = nullptr;
    Object* props = nullptr;
    Object* bodies = nullptr;
    Object* play = nullptr;
    Object* longName = nullptr;
    SceneDownController* floors = nullptr;
    std::vector<Object*> pieces;
};

TEST_F(FloorFall, ThreeRingsFallFiveSecondsApartEachAfterItsBlinkAndTheAreasShrinkWithThem) {
    EXPECT_FLOAT_EQ(play->transform().position().x, 1.0f) << "the play area stands over the map's centre";
    EXPECT_FLOAT_EQ(play->transform().position().z, 2.0f);
    EXPECT_FLOAT_EQ(play->transform().position().y, 0.0f) << "at its own height";
    // The times in the table count from this call.
    floors->SetGroudIsKinematic();
    //                      rings 9..12 down   blinking   area scale
    struct Expect { float at; const char* down; const char* blink; float scale; };
    // Each drop is bracketed by samples half a second before or after a multiple of five. The
    // scale goes from 3 to 2.55 with ring 12 and to 2.05 with ring 11, then stays there when ring
    // 10 falls. Ring 9 neither blinks nor falls.
    const Expect timeline[] = {{0.5f, "----", "----", 3.0f},  {4.5f, "----", "----", 3.0f},
                               {5.5f, "---#", "--#-", 2.55f}, {10.5f, "--##", "-##-", 2.05f},
                               {15.5f, "-###", "-##-", 2.05f}, {25.0f, "-###", "-##-", 2.05f}};
    float now = 0.0f;
    for (const Expect& e : timeline) {
        // The table holds absolute times, so just the difference is run: from 4.5 to 5.5 that is
        // 20 frames. Rows must stay in ascending order.
        Seconds(e.at - now);
        now = e.at;
        SCOPED_TRACE(e.at);
        EXPECT_EQ(Down(), e.down);
        EXPECT_EQ(Blinking(), e.blink);
        EXPECT_FLOAT_EQ(PropScale(), e.scale);
        EXPECT_FLOAT_EQ(play->transform().localScale().x, e.scale);
        EXPECT_FLOAT_EQ(props->transform().localScale().y, 1.0f);
        EXPECT_FLOAT_EQ(bodies->transform().localScale().x, 3.0f) << "the body spawn area keeps its size";
    }
    EXPECT_NE(longName->GetComponent<engine::Rigidbody>(), nullptr);
    // Ring 10 was the last to drop, and the counter has moved on to the ring after it.
    EXPECT_EQ(floors->groundNumberDown, 9);
    EXPECT_FALSE(floors->isFalling()) << "the routine ended by itself";
}

TEST_F(FloorFall, AMatchEndingSevenSecondsInHasLostRingTwelveOnly) {
    floors->SetGroudIsKinematic();
    Seconds(7.0f);
    floors->CloseScenDown();
    EXPECT_EQ(Down(), "---#");
    EXPECT_EQ(Blinking(), "--#-") << "ring 11 is in the middle of its blink";
    // This runs on to 27 s, well past the 10 and 15 s marks where rings 11 and 10 would have
    // dropped, so a routine still alive would show.
    Seconds(20.0f);
    EXPECT_EQ(Down(), "---#");
    EXPECT_FLOAT_EQ(PropScale(), 2.55f);
}

// The timer counts half-second steps, and both cases are back to red after timer * 0.5 s. With 10,
// four steps of waiting come first, then five dark fades and one back to red: 5 s. With 4 there is
// no wait: three dark fades and the return take 2 s.
TEST_F(FloorFall, ABlinkFadesBlackAndGreyInTurnAndEndsInThePiecesOwnColour) {
    const engine::Color red(0.9f, 0.1f, 0.1f, 1.0f), black(0, 0, 0, 1), grey(0.5f, 0.5f, 0.5f, 1);
    auto shared = std::make_shared<engine::Material>();
    shared->color = red;
    struct Case { int timer; std::vector<std::pair<float, engine::Color>> colours; };
    // Sampled just before each next step, when the 0.5 s fade of the step before has ended.
    const Case cases[] = {
        {10, {{1.95f, red}, {2.45f, black}, {2.95f, grey}, {3.45f, black}, {3.95f, grey}, {4.45f, black}, {5.0f, red}}},
        {4, {{0.45f, black}, {0.95f, grey}, {1.45f, black}, {2.0f, red}, {4.0f, red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        Object* piece = Object::Create("floor5");
        Object* neighbour = Object::Create("floor5");
        piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        neighbour->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        auto* blink = piece->AddComponent<tumble::GroundColorController>();
        // Set before the next frame runs, since that is when the blink starts. That frame is not
        // counted in the sample times.
        blink->timer = c.timer;
        Frames(1, kFrame);  // the blink starts in the frame after it was added
        float now = 0.0f;
        for (const auto& [at, colour] : c.colours) {
            Seconds(at - now);
            now = at;
            const engine::Color seen = piece->GetComponent<engine::MeshRenderer>()->material()->color;
            EXPECT_NEAR(seen.r, colour.r, 0.02f) << at;
            // Blue needs no check of its own: in red, black and grey alike it equals green. The
            // closest two colours are 0.4 apart in red, far more than the tolerance.
            EXPECT_NEAR(seen.g, colour.g, 0.02f) << at;
        }
        EXPECT_EQ(shared->color.r, red.r) << "the ring's other pieces keep their colour";
        EXPECT_NE(piece->GetComponent<tumble::GroundColorController>(), nullptr) << "the component stays";
    }
}

TEST_F(FloorFall, TheCatcherHidesWhatFallsButItemsAndBoxes) {
    tumble::GroudDownController* catcher = Object::Create("groundDown")->AddComponent<tumble::GroudDownController>();
    struct Case { const char* tag; bool hidden; };
    // The untagged case shows that hiding is the default and that the two item tags are the
    // exceptions.
    for (const Case& c : {Case{"Ground", true}, Case{"item", false}, Case{"magicbox", false}, Case{"Untagged", true}}) {
        SCOPED_TRACE(c.tag);
        Object* thing = Object::Create("thing");
        thing->SetTag(c.tag);
        auto* collider = thing->AddComponent<engine::BoxCollider>();
        catcher->OnTriggerEnter(*collider);
        EXPECT_EQ(thing->activeSelf(), !c.hidden);
    }
    // A box's ball falls with its box: it is the box's to bring back.
    Object* box = Object::Create("box");
    box->SetTag("magicbox");
    box->AddComponent<engine::Rigidbody>();
    // The ball gets no tag here. Its link to the box is the parent, which carries the tag and the
    // rigid body.
    Object* ball = Object::Create("ball", &box->transform());
    catcher->OnTriggerEnter(*ball->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_TRUE(box->activeSelf());
}

TEST_F(FloorFall, AFloorBoundObjectFallsOnceItsFloorHasGone) {
    Object* floor = Object::Create("floor12");
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4.0f, 1.0f, 4.0f));
    // The box is 1 m thick and centred at -0.5, so its top lies at y = 0, 5 m under the pennant.
    floor->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    Object* pennant = Object::Create("pennant");
    pennant->transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    auto* own = pennant->AddComponent<engine::BoxCollider>();
    own->SetSize(Vector3(0.2f));
    pennant->AddComponent<tumble::CheckDown>();
    Seconds(1.0f);
    EXPECT_EQ(pennant->GetComponent<engine::Rigidbody>(), nullptr) << "its floor is 5 m below";
    // Tight enough to catch a single frame of falling, which at normal gravity is already about a
    // centimetre.
    EXPECT_NEAR(pennant->transform().position().y, 5.0f, 1e-4f);
    floor->SetActive(false);
    Seconds(1.0f);
    ASSERT_NE(pennant->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(own->enabled()) << "it falls through everything";
    // A drop of 3 m takes about 0.78 s at 9.81 m/s², which leaves some 0.2 s of the second for
    // noticing that the floor has gone.
    EXPECT_LT(pennant->transform().position().y, 2.0f);
}

// The floor stays active in both rounds, so what counts is whether it lies under the object, not
// whether it exists. Moved to x = 10 it spans 8 to 12, away from the pennant at 0; left in place
// it spans -2 to 2, away from the pennant at -10.
TEST_F(FloorFall, AFloorBoundObjectFallsOnceItsFloorMovesAwayOrItLeavesTheFloor) {
    for (const bool floorMoves : {true, false}) {
        SCOPED_TRACE(floorMoves ? "the floor slides away" : "the object is carried off the floor");
        Object* floor = Object::Create("floor12");
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4.0f, 1.0f, 4.0f));
        floor->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        Object* pennant = Object::Create("pennant");
        pennant->transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        // This pennant has no collider, unlike the one in the test before, so the check must also
        // work without one.
        pennant->AddComponent<tumble::CheckDown>();
        Seconds(0.5f);
        ASSERT_EQ(pennant->GetComponent<engine::Rigidbody>(), nullptr);
        if (floorMoves)
            floor->transform().SetPosition(Vector3(10.0f, -0.5f, 0.0f));
        else
            pennant->transform().SetPosition(Vector3(-10.0f, 5.0f, 0.0f));
        Seconds(0.5f);
        EXPECT_NE(pennant->GetComponent<engine::Rigidbody>(), nullptr);
        Object::Destroy(floor);
        Object::Destroy(pennant);
        // Two frames for the destruction to take effect before the next round creates objects with
        // the same names in the same places.
        Seconds(0.1f);
    }
}

}  // namespace
