#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}

namespace tumble {

/// The floor of one map root in motion: the outer rings that drop away once the match clock
/// sets the fall off, and the two gear traps (inner rings that vanish for a while on maps 1
/// and 3, a water pipe dropped from above on map 2).
///
/// One per map root ("map1" to "map3"), beside its GearPositionController, owned by it; the
/// match controller keeps a handle to the chosen map's. Its routines and delayed calls run on
/// scaled game time and end with it. Main thread only.
class SceneDownController : public engine::Component {
public:
    /// The match's random stream, handed over by the scene builder.
    MatchStream draws;
    /// Rings the fall drops, outermost first; the traps use the inner rings.
    static constexpr int kFirstFallingRing = 12;
    static constexpr int kLastFallingRing = 10;
    static constexpr int kFirstTrapRing = 2;
    static constexpr int kLastTrapRing = 8;
    static constexpr int kTrapRings = 5;
    /// s between two ring falls.
    static constexpr float kRingFallStep = 5.0f;
    /// Floor trap: s from the trigger to the rings vanishing, coming back, and re-arming.
    static constexpr float kFloorTrapDrop = 2.0f;
    static constexpr float kFloorTrapBack = 4.0f;
    static constexpr float kFloorTrapReArm = 6.0f;
    /// Water-pipe trap: s from the trigger to the warning ring going, and re-arming.
    static constexpr float kPipeTrapWarning = 3.0f;
    static constexpr float kPipeTrapReArm = 8.0f;
    /// The blink a trap ring shows before it vanishes (steps of the blink timer).
    static constexpr int kTrapBlinkSteps = 4;

    /// The ring the fall handles next: 13 before the fall, then 12 down to 9.
    int groundNumberDown = 13;
    /// Every floor piece (tagged "Ground") of this map, found when the component starts.
    std::vector<engine::Handle<engine::Object>> M_stage;

    // The traps.
    std::vector<int> randomGround;           ///< the rings (floor trap) or the drop point (pipe) of the last trap
    engine::Handle<engine::Object> gear;     ///< the tile that set the last trap off
    std::vector<engine::Handle<engine::Object>> DownGround;  ///< the pieces of the running floor trap
    engine::Handle<engine::Object> waterpipeList;  ///< map 2's drop points
    engine::Handle<engine::Object> ringwaterList;  ///< map 2's warning rings
    engine::Handle<engine::Object> waterpipe;      ///< the warning ring shown now
    int temp = -1;                                 ///< the drop point in use

    /// Told when a trap has re-armed (the match offers the next tile and forgets the owner).
    std::function<void()> onTrapCooledDown;

    void Awake() override;
    void Start() override;

    /// Starts the ring fall (routine "Timer"). Called once by the match clock; a second call,
    /// or one after the match ended, changes nothing.
    void SetGroudIsKinematic();
    /// Stops the ring fall (the match is over); rings already down stay down.
    void CloseScenDown();
    /// Every piece of the ring (10 or higher) gets a rigid body and falls.
    void DownGroundNum(int ring);
    /// Shrinks the play and spawn areas to the ring (SphereOfActivity).
    void ScaleGroundPlane(int ring);
    /// Makes every piece of the ring (10 or higher) blink.
    void SetPlayerAnimation(int ring);

    /// The floor trap: five inner rings blink, vanish at 2 s and come back at 4 s; re-armed at 6 s.
    void RandomGroundThreeStage(engine::Object* tile);
    /// The water-pipe trap (map 2): a pipe falls from one of four drop points; re-armed at 8 s.
    void RandomWaterPipe(engine::Object* tile);

    /// True when the piece's name is "floor" followed by the ring number (and anything after).
    static bool InRing(const engine::Object& piece, int ring);
    /// The pieces of a ring among M_stage.
    std::vector<engine::Object*> Ring(int ring) const;

    bool isFalling() const { return falling_; }
    bool isClosed() const { return closed_; }

private:
    engine::Routine Timer();
    void centerStageDown();
    void restStagePosition();
    /// The trap rings are deep columns: a character that fell into a ring's hole would be shut
    /// inside the ring when it comes back, lying there out of reach of the ground and of input
    /// until the physics squeezed it out below. Such a body is moved below the piece instead,
    /// and falls off the stage as through the open hole.
    void DropCaughtBodies(const std::vector<const engine::Collider*>& pieces);
    static constexpr float kCaughtClearance = 0.5f;  ///< m between the piece's bottom and the body
    static constexpr float kProbeHeight = 1.0f;      ///< m above the floor's top the look starts
    void centerwaterPipeDown();
    void setStageDownCD();
    void FindPieces();

    bool falling_ = false;
    bool closed_ = false;
};

}  // namespace tumble
