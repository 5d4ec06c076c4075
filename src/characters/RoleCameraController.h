#pragma once
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "characters/GameConstants.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class Object;
class Renderer;
}  // namespace engine

namespace tumble {

class CameraSettingsReceiver;
class IBody;
class MatchLinks;
class Ragdoll;

/// Tunables of the player's camera rig beyond the fields other code writes.
struct RoleCameraSettings {
    int seeThroughLayer = 27;       ///< scenery on this layer fades when it hides the player
    float seeThroughAlpha = 0.4f;
    float rayLength = 500.0f;       ///< m
    int knockedDownSound = 31;      ///< played once as the body goes down in the play view
    float orbitSpeed = 200.0f;      ///< degrees per second of physics time
    float orbitTargetYaw = 90.0f;   ///< the play view looks along +x
    /// Layers of the stage and its scenery that can stand between the close view and the head
    /// (default, walkable ground, floor, the tower's base); characters and balls never hide it.
    int sightLayers = (1 << 0) | (1 << 9) | (1 << 10) | (1 << 12) | (1 << 25);
    float headroomDegrees = 3.0f;   ///< margin under the top edge kept free over the head in the play view
    float liftStepDegrees = 10.0f;  ///< steps in which the play view's eye climbs round a hidden head
    float maxLiftDegrees = 43.0f;   ///< the usual eye stands about 46 degrees over the head: nearly straight above
    float liftReturnSpeed = 60.0f;  ///< degrees per second back down once the head is in sight lower
    float framingMarginDegrees = 5.0f;  ///< kept free over the bottom edge under a drop's landing spot
    /// Kept free under the top edge over a falling head: its name and the match clock stand there.
    float framingHeadroomDegrees = 10.0f;
    float landingRayLength = 200.0f;    ///< m below the head searched for the stage a drop comes down on
};

/// The player's match camera rig. After every physics step it advances a smoothed copy of the
/// head position (PostSimulate); every frame, after all other per-frame work, it fades
/// see-through scenery between the player and the camera, sets the lens and places itself by
/// `mode`: the drop-in view at the start, the side-and-above play view, the tower's high view
/// and the orbit back behind the player. While a sticky ball drags the player it hovers above
/// the ball looking down.
///
/// Owned by the "CameraController" object under the player's root; the role keeps a handle.
class RoleCameraController : public engine::Component {
public:
    using CameraMode = GameConstants::CameraMode;

    CameraMode mode = CameraMode::NewPlayerHelp;
    engine::Vector3 farTargetOffset{0.0f, 0.25f, 0.0f};
    float farRange = 6.0f;
    float farRangeAction = 3.0f;
    engine::Vector3 closeTargetOffset{0.0f, 0.25f, 0.0f};
    float closeRange = 2.0f;
    float closeRangeLookUp = 1.0f;
    engine::Vector3 fpsTargetOffset{0.0f, 0.25f, -0.1f};
    float nearClip = 0.05f;
    engine::Handle<IBody> human;  ///< the followed body (the player's Body in a match)
    engine::Handle<engine::Camera> gameCam;
    engine::Handle<Ragdoll> ragdoll;
    static float smoothingAmount;
    float offset = 5.0f;  ///< lag scale: the smoothed point trails by at most offset × 0.1 × smoothingAmount m
    engine::Vector3 oldTarget{0.0f};
    engine::Vector3 smoothTarget{0.0f};
    engine::Vector3 fixedupdateSmooth{0.0f};
    bool IsCanCatCollison = false;
    /// Renderers faded by the see-through step, each once however many frames it is hit (kept as
    /// a set), and emptied when they are restored so the list cannot grow over a match.
    std::vector<engine::Handle<engine::Renderer>> _ObstacleCollider;
    engine::Handle<engine::Renderer> _tempRenderer;
    engine::Handle<engine::Object> carmeStagePostion;
    bool isMoveToPlayer = false;
    engine::Handle<engine::Object> follow;

    // Used only by the classic third-person operations.
    int wallLayers = ~0;
    float offsetSpeed = 0.0f;
    float pitchRange = 30.0f;
    float standPhase = 0.0f;
    float holdPhase = 0.0f;
    std::array<engine::Vector3, 4> rayStarts{};
    float cameraTransitionSpeed = 1.0f;
    float cameraTransitionPhase = 0.0f;
    float startFov = 0.0f;
    engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 startHumanCameraPos{0.0f};

    RoleCameraSettings settings;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    /// The match the followed body was handed; a stage without a match without a body.
    const MatchLinks& Match() const;
    void OnDestroy() override;

    /// One smoothing step of the followed head point; call after every physics step.
    void PostSimulate();
    engine::Vector3 SmoothCamera(const engine::Vector3& target, float dt);
    /// The see-through step.
    void RaycastPlayer();
    static void SetMaterialsAlpha(engine::Renderer& renderer, float alpha);
    engine::Routine Shake(float duration, float magnitude);
    void camerMoveToPlayer() { isMoveToPlayer = true; }
    static void SetSmoothing(float value) { smoothingAmount = value; }
    static void SetFov(float /*value*/) {}
    /// The camera options' receiver of the role camera: SetFov and SetSmoothing above. One for
    /// the program's life.
    static CameraSettingsReceiver& OptionsReceiver();

    float SpringArm(float current, float target, float limit, float dt);
    float IntegrateDirect(float position, float target, float minSpeed, float spring, float dt);
    float IntegrateSpring(float position, float& speed, float target, float spring, float damper,
                          float maxForce, float dt);
    void OverGameCamera() {}

private:
    void RestoreFaded();
    void DropInView(const engine::Vector3& t);
    /// Where a body with its head at `t` comes down: the stage straight below it. False when no
    /// stage lies below (a body falling past the rim).
    bool LandingSpot(const engine::Vector3& t, engine::Vector3& spot) const;
    /// The pitch nearest `wanted` at which the picture from `eye`, turned towards the head at `t`,
    /// holds both the head and `spot` below it; where both do not fit, the head is kept.
    float FramePitch(const engine::Vector3& eye, const engine::Vector3& t, const engine::Vector3& spot,
                     float wanted) const;
    /// True when a picture from `eye` can hold both the head at `t` and `spot` below it.
    bool CanFrame(const engine::Vector3& eye, const engine::Vector3& t, const engine::Vector3& spot) const;
    /// The close view's eye for `yaw`, raised round the head at `t` as far as the picture needs to
    /// hold the stage `drop` metres below the head as well; the close view's own eye for a short drop.
    engine::Vector3 DropEye(const engine::Vector3& t, float yaw, float drop) const;
    /// Aim() with its pitch framed to show the landing spot below `t` too, where there is one.
    engine::Quaternion AimFramed(const engine::Vector3& eye, const engine::Vector3& t, float pitch,
                                 float settledElevation, float fallbackYaw) const;
    /// Heading from `eye` towards the head at `t` of a body fallen off the stage, turned towards
    /// the spot where it was last over the stage as far as the picture holds the head too.
    engine::Quaternion AimAfterFall(const engine::Vector3& eye, const engine::Vector3& t, float heading) const;
    /// Half the picture's height and width in degrees, less the framing margin.
    std::pair<float, float> PictureRoom() const;
    /// True when turning from `eye` can keep both the fallen body's head at `t` and `spot` in the picture.
    bool HoldsAfterFall(const engine::Vector3& eye, const engine::Vector3& t, const engine::Vector3& spot) const;
    /// Where the eye stands for a body fallen off the stage: where it stood, or backed away so far
    /// that the picture holds the head and the spot where it left the stage both.
    engine::Vector3 EyeAfterFall(const engine::Vector3& t) const;
    void PlayView(const engine::Vector3& t);
    /// Yaw of the close view (8 m back, 4 m up, 30 degrees down) that sees the head at `t`: the
    /// usual side, looking along +x, unless the stage stands in between, else the first clear
    /// side round the head. Remembers the side it chose so the view does not flick between two.
    /// `drop` is the height of the head over the stage it falls to (0 for a body that is down):
    /// the eye is then the drop's (DropEye).
    float CloseViewYaw(const engine::Vector3& t, float drop);
    /// True when no stage scenery lies on the straight line from the head at `t` to `eye`.
    bool SightClear(const engine::Vector3& t, const engine::Vector3& eye) const;
    /// The play view's eye over the head at `t`: 18 m back at `height`, raised round the head by
    /// `lift` degrees at the same distance.
    engine::Vector3 StandEye(const engine::Vector3& t, float height, float lift) const;
    /// The rig's eye moved a fraction of the way to `place`, or at `place` at once when the head
    /// at `t` would be hidden from the eye on the way.
    engine::Vector3 Approach(const engine::Vector3& t, const engine::Vector3& place, float fraction) const;
    /// Degrees by which the play view's eye stands raised to see the head at `t`.
    float StandLift(const engine::Vector3& t, float height);
    /// Heading from `eye` to `t`, pitched `pitch` degrees less the difference between the eye's
    /// elevation over `t` and `settledElevation`: once the eye has arrived at its place this is
    /// (pitch, the view's yaw, 0), and on the way the head keeps its place in the picture.
    static engine::Quaternion Aim(const engine::Vector3& eye, const engine::Vector3& t, float pitch,
                                  float settledElevation, float fallbackYaw);
    /// Aim()'s (pitch, yaw) in degrees.
    static std::pair<float, float> AimAngles(const engine::Vector3& eye, const engine::Vector3& t, float pitch,
                                             float settledElevation, float fallbackYaw);
    void HighTowerView();
    void OrbitBack(const engine::Vector3& t);
    /// Turns about the vertical axis through the body's ball; true when the yaw crossed the
    /// target yaw during this turn.
    bool Orbit(float degrees);
    float Lens() const;

    bool knockedDownSoundPlayed_ = false;
    float closeViewYaw_ = 90.0f;
    float standLift_ = 0.0f;
    /// The stage under the body when it was last over it; none before it ever was.
    std::optional<engine::Vector3> lastStageSpot_;
    bool dropHandedToStageView_ = false;  ///< this drop-in's eye is on its way to the stage's view point
};

}  // namespace tumble
