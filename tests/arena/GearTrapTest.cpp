// The gear tile and its traps: a full tile sets off five vanishing inner rings (maps 1 and 3)
// or a falling water pipe (map 2), and the trap re-arms on its own clock.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

#include "engine/physics/Collider.h"

#include "TestWorld.h"
#include "arena/GearPositionController.h"
#include "arena/GroundColorController.h"
#include "arena/GroundGearController.h"
#include "arena/SceneDownController.h"
#include "arena/WaterPipeCoiller.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "scenes/StageGear.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::GearPositionController;
using tumble::SceneDownController;

constexpr float kFrame = 0.05f;
// Has to stay the inverse of kFrame, because Seconds uses it to turn a time into frames: 20 frames
// of 0.05 s make one second.
constexpr int kFramesPerSecond = 20;

// The pointers stay null until a test calls Map, so each test does that before it touches floors,
// gear or PieceOf.
class GearTrap : public testutil::TestWorld {
protected:
    /// Map root `map` with its gear stage and nine tiles, one floor piece per ring 1 to 9 and,
    /// on map 2, the four drop points and warning rings.
    void Map(int map) {
        tumble::RegisterGearTemplates();
        root = Object::Create(tumble::names::kMapRootPrefix + std::to_string(map));
        // Ring 1 is made ahead of the loop below because the tiles hang under this piece.
        Object* stage = Piece(1);
        Object* tiles = Object::Create(tumble::names::kGearTiles, &stage->transform());
        for (int i = 0; i < GearPositionController::kGearTiles; ++i)
            Object::Create("tile", &tiles->transform())->SetActive(false);
        tiles->SetActive(false);
        for (int ring = 2; ring <= 9; ++ring) Piece(ring);
        if (map == 2) {
            Object* drops = Object::Create(tumble::names::kWaterList, &root->transform());
            Object* rings = Object::Create(tumble::names::kRingList, &root->transform());
            for (int i = 0; i < 4; ++i) {
                // The drop points stand at x = 0, 5, 10 and 15, all at height 30, so a falling
                // pipe can be told by its height.
                Object::Create("drop", &drops->transform())->transform().SetLocalPosition(Vector3(5.0f * i, 30.0f, 0.0f));
                Object::Create("ring", &rings->transform())->SetActive(false);
            }
        }
        floors = root->AddComponent<SceneDownController>();
        gear = root->AddComponent<GearPositionController>();
        floors->onTrapCooledDown = [this] { ++reArmed; };
        // The tree is complete before the components are added, and one frame passes before the
        // map is chosen, so their start-up runs against all the pieces.
        Frames(1, kFrame);
        gear->SetMap(map);
        gear->ShowGearPosition();
    }

    Object* Piece(int ring) {
        Object* piece = Object::Create(tumble::names::kFloorPrefix + std::to_string(ring), &root->transform());
        piece->SetTag(tumble::names::kTagGround);
        return piece;
    }
    // A ring without pieces gives null; otherwise its first piece stands for the ring, which is
    // enough as Map makes one piece per ring.
    Object* PieceOf(int ring) const { return floors->Ring(ring).empty() ? nullptr : floors->Ring(ring)[0]; }
    // Adding a half before the cut rounds to the nearest frame: 1.9 s is 38 frames even if the
    // float product lands just under 38.
    void Seconds(float s) { Frames(static_cast<int>(s * kFramesPerSecond + 0.5f), kFrame); }

    Object* root = nullptr;
    SceneDownController* floors = nullptr;
    GearPositionController* gear = nullptr;
    int reArmed = 0;
};

class FloorTrap : public GearTrap, public ::testing::WithParamInterface<int> {};

TEST_P(FloorTrap, FiveInnerRingsBlinkVanishAtTwoSecondsAndComeBackAtFour) {
    Map(GetParam());
    // Fetched before the trap starts, since beginCenterDown clears this handle and the tile could
    // not be reached through it afterwards.
    Object* tile = GearPositionController::GearStageModel.Get();
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->GetComponent<engine::BoxCollider>(), nullptr) << "a shown tile is stood on";
    ASSERT_NE(GearPositionController::GroundGearSlider.Get(), nullptr) << "the fill display is made with the map";
    EXPECT_EQ(GearPositionController::GroundGearSlider->transform().parent(), &tile->transform());
    EXPECT_EQ(gear->fillDisplay.Get(), GearPositionController::GroundGearSlider.Get()) << "the map keeps the display it made";

    gear->beginCenterDown();
    EXPECT_FALSE(tile->activeSelf());
    EXPECT_EQ(GearPositionController::GearStageModel.Get(), nullptr) << "a hidden tile is not armed";
    EXPECT_EQ(floors->gear.Get(), tile);
    ASSERT_EQ(floors->randomGround.size(), 5u);
    // The set drops repeats, so five entries here mean five different rings, and its sorted ends
    // give the lowest and highest ring for the range check.
    const std::set<int> rings(floors->randomGround.begin(), floors->randomGround.end());
    EXPECT_EQ(rings.size(), 5u);
    EXPECT_GE(*rings.begin(), 2);
    EXPECT_LE(*rings.rbegin(), 8);
    // Runs from 1 to 9 rather than 2 to 8, so that the centre and the outermost ring are also
    // shown to carry no blinker.
    for (int ring = 1; ring <= 9; ++ring) {
        SCOPED_TRACE(ring);
        Object* p = PieceOf(ring);
        auto* blink = p->GetComponent<tumble::GroundColorController>();
        EXPECT_EQ(blink != nullptr, rings.count(ring) == 1);
        if (blink) { EXPECT_EQ(blink->timer, 4); }
    }
    // The collider is looked for one frame later, so the check also holds if its removal is
    // deferred to the end of a frame.
    Frames(1, kFrame);
    EXPECT_EQ(tile->GetComponent<engine::BoxCollider>(), nullptr);

    // One character per ring from 2 to 8, read afresh at each call: with rings 2 and 4 hidden it
    // gives "-#-####".
    const auto shown = [&] {
        std::string out;
        for (int ring = 2; ring <= 8; ++ring) out += PieceOf(ring)->activeSelf() ? '#' : '-';
        return out;
    };
    const std::string all = "#######";
    gear->isOpenSlider = true;  // set by the body that filled the tile
    // With the single frame above, the clock stands at 1.95 s, just short of the vanishing; the
    // next step takes it to 2.15 s, just past it.
    Seconds(1.9f);
    EXPECT_EQ(shown(), all);
    EXPECT_TRUE(gear->isOpenSlider);
    Seconds(0.2f);
    const std::string gone = shown();
    EXPECT_EQ(std::count(gone.begin(), gone.end(), '-'), 5) << gone;
    EXPECT_FALSE(gear->isOpenSlider) << "the tile may be filled again once the rings are gone";
    Seconds(2.0f);  // 4.1 s
    EXPECT_EQ(shown(), all);
    EXPECT_EQ(PieceOf(*rings.begin())->GetComponent<tumble::GroundColorController>(), nullptr);
    // The rings are back but the trap is not ready yet: its own clock runs about two seconds
    // longer.
    EXPECT_EQ(reArmed, 0);
    Seconds(2.0f);  // 6.1 s
    EXPECT_EQ(reArmed, 1);
    EXPECT_TRUE(floors->DownGround.empty());
}

// Map 2 is left out because its trap drops a pipe and leaves the rings alone.
INSTANTIATE_TEST_SUITE_P(Maps, FloorTrap, ::testing::Values(1, 3));

TEST_F(GearTrap, TheFloorTrapNeverTakesTheCentreOrTheRingsThatAlwaysStay) {
    Map(1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // No frames run between the calls, so each one has to replace the earlier choice: added to
        // it, the rings would soon number more than five.
        floors->RandomGroundThreeStage(nullptr);
        const std::set<int> rings(floors->randomGround.begin(), floors->randomGround.end());
        ASSERT_EQ(rings.size(), 5u);
        seen.insert(rings.begin(), rings.end());
    }
    // Equality checks both sides: nothing outside 2 to 8 was drawn, and each of the seven came up.
    // With an even draw a ring misses one round with chance 2/7, so missing all 200 is practically
    // impossible.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(GearTrap, OnMapTwoAPipeFallsFromADropPointUnderItsWarningRing) {
    Map(2);
    gear->isOpenSlider = true;
    gear->beginCenterDown();
    ASSERT_EQ(floors->randomGround.size(), 1u);
    // The same index picks the drop point in one list and the warning ring in the other, so both
    // lists must keep the same order.
    const int point = floors->temp;
    ASSERT_GE(point, 0);
    ASSERT_LT(point, 4);
    for (int ring = 2; ring <= 8; ++ring)
        EXPECT_EQ(PieceOf(ring)->GetComponent<tumble::GroundColorController>(), nullptr) << "no floor trap on map 2";
    engine::Transform& drop = *floors->waterpipeList->transform().GetChild(point);
    ASSERT_EQ(drop.childCount(), 1);
    Object& pipe = drop.GetChild(0)->object();
    EXPECT_TRUE(pipe.CompareTag(tumble::names::kTagWaterPipe));
    // A player behind the fallen pipe is seen through it: what the camera's ray meets of it is
    // on the see-through layer and carries the look that fades.
    for (const engine::Collider* part : pipe.GetComponentsInChildren<engine::Collider>()) {
        EXPECT_EQ(part->object().layer(), tumble::names::kLayerSeeThrough) << part->object().name();
        EXPECT_TRUE(part->object().CompareTag(tumble::names::kTagWaterPipe));
        EXPECT_NE(part->object().GetComponent<engine::Renderer>(), nullptr);
    }
    // The loop above would pass without a single check if the pipe had no colliders; this rules
    // that out.
    EXPECT_FALSE(pipe.GetComponentsInChildren<engine::Collider>().empty());
    // The pipe falls at a slight tilt, z between 1 and 5 degrees and x up to 9; the 0.01 of slack
    // covers rounding in the angles.
    const Vector3 turn = pipe.transform().localEulerAngles();
    EXPECT_LE(turn.x, 9.01f);
    EXPECT_GE(turn.z, 0.99f);
    EXPECT_LE(turn.z, 5.01f);
    engine::Transform& rings = floors->ringwaterList->transform();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rings.GetChild(i)->object().activeSelf(), i == point);
    // Despite its name, this handle holds the warning ring and not the falling pipe.
    EXPECT_EQ(floors->waterpipe.Get(), &rings.GetChild(point)->object());

    // The pipe began at height 30, so below 25 it has dropped more than five units. The flag is
    // still set at 2.9 s and cleared by 3.1 s, together with the ring.
    Seconds(2.9f);
    EXPECT_LT(pipe.transform().position().y, 25.0f) << "the pipe falls";
    EXPECT_TRUE(gear->isOpenSlider);
    Seconds(0.2f);
    EXPECT_FALSE(gear->isOpenSlider);
    EXPECT_FALSE(rings.GetChild(point)->object().activeSelf());
    Seconds(4.7f);  // 7.8 s
    EXPECT_EQ(reArmed, 0);
    EXPECT_TRUE(pipe.activeSelf());
    // The step from 7.8 s to 8.2 s brackets both the re-arming and the end of the pipe.
    Seconds(0.4f);  // 8.2 s
    EXPECT_EQ(reArmed, 1);
    EXPECT_FALSE(pipe.activeSelf()) << "a pipe lives 8 s";
    EXPECT_EQ(floors->waterpipe.Get(), nullptr);
}

TEST_F(GearTrap, APipeSmokesOnItsFirstThreeFloorContactsOnly) {
    // An empty template is enough, as only the copies are counted; it is registered before the
    // next line looks it up by name.
    engine::Assets::RegisterTemplate(tumble::names::kBallSmokeTemplate, [](Object&) {});
    tumble::PrefabTemplates::BallSmoke = tumble::PrefabTemplates::Template(tumble::names::kBallSmokeTemplate);
    Object* pipe = Object::Create("pipe");
    auto* landing = pipe->AddComponent<tumble::WaterPipeCoiller>();
    Object* floor = Object::Create("floor5");
    floor->SetTag(tumble::names::kTagGround);
    Object* box = Object::Create("box");
    engine::Collision onFloor, onBox;
    onFloor.gameObject = floor;
    onFloor.contacts.push_back({});
    onFloor.contacts[0].point = Vector3(1.0f, 0.0f, 2.0f);
    onBox.gameObject = box;
    // Smoke is recognised by the "(Clone)" in a root object's name, so nothing else in this test
    // may be instantiated from a template.
    const auto smokes = [] {
        int n = 0;
        for (Object* o : Object::Roots()) n += o->name().find("(Clone)") != std::string::npos ? 1 : 0;
        return n;
    };
    // The box comes first to show also that such a hit uses up none of the three smokes: the floor
    // still gets all of them below.
    landing->OnCollisionEnter(onBox);
    EXPECT_EQ(smokes(), 0) << "only the floor smokes";
    for (int i = 1; i <= 4; ++i) landing->OnCollisionEnter(onFloor);
    EXPECT_EQ(smokes(), 3);
    // The contact lies at height 0 and the smoke at 0.5, so it is raised half a unit off the
    // floor.
    for (Object* o : Object::Roots())
        if (o->name().find("(Clone)") != std::string::npos) { EXPECT_FLOAT_EQ(o->transform().position().y, 0.5f); }
}

}  // namespace
