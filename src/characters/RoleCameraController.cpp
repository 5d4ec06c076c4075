#include "characters/RoleCameraController.h"

#include <algorithm>
#include <cmath>

#include "characters/IBody.h"
#include "characters/Ragdoll.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/MyOptions.h"
#include "core/MyReplayRecorder.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace tumble {

float RoleCameraController::smoothingAmount = 0.5f;
static const ClassStatics::Registrar kStaticsRoleCameraController{"RoleCameraController", [] {
    RoleCameraController::smoothingAmount = 0.5f;
}};

namespace {

// The camera options reach every role camera through the class-wide smoothing amount.
class RoleCameraOptions final : public CameraSettingsReceiver {
public:
    void SetFov(float value) override { RoleCameraController::SetFov(value); }
    void SetSmoothing(float value) override { RoleCameraController::SetSmoothing(value); }
};

}  // namespace

CameraSettingsReceiver& RoleCameraController::OptionsReceiver() {
    static RoleCameraOptions receiver;
    return receiver;
}

namespace {

using engine::Vector3;
using RoleState = GameConstants::RoleState;

Vector3 MoveFraction(const Vector3& from, const Vector3& to, float f) {
    return engine::Math3::Lerp(from, to, std::clamp(f, 0.0f, 1.0f));
}

bool Standing(RoleState s) { return s == RoleState::Idle || s == RoleState::Walk || s == RoleState::Jump; }
bool Down(RoleState s) { return s == RoleState::Unconscious || s == RoleState::Dead; }

bool SeeThrough(const engine::Object& o) {
    const std::string& n = o.name();
    return n == "BatteryPao" || n == "floor1502" || n == "floor1503" || n == "floor1506" || o.CompareTag("NoGrab") ||
           o.CompareTag("waterpipe");
}

}  // namespace

void RoleCameraController::Awake() {
    RegisterInvokable("camerMoveToPlayer", [this] { camerMoveToPlayer(); });
}

void RoleCameraController::Start() {
    _ObstacleCollider.clear();
    if (IBody* body = human.Get()) ragdoll = body->ragdoll;
    // Ordinary screens use the first view point under the stage's camera mark.
    if (engine::Object* stage = engine::Object::Find("CarmerStagePostion")) {
        engine::Transform* first = stage->transform().GetChild(0);
        carmeStagePostion = first ? &first->object() : stage;
    }
    // The smoothed head point must advance once per physics step, after the step.
    StartCoroutine([](RoleCameraController* self) -> engine::Routine {
        for (;;) {
            co_await engine::WaitForFixedUpdate();
            self->PostSimulate();
        }
    }(this), "PostSimulate");
}

void RoleCameraController::OnDestroy() { RestoreFaded(); }

void RoleCameraController::PostSimulate() {
    if (!enabled() || MyReplayRecorder::isPlaying()) return;
    if (!ragdoll) {
        if (IBody* body = human.Get()) ragdoll = body->ragdoll;
    }
    Ragdoll* r = ragdoll.Get();
    if (!r || !r->partHead.transform) return;
    fixedupdateSmooth = SmoothCamera(r->partHead.transform->transform().position(), engine::Time::fixedDeltaTime());
}

Vector3 RoleCameraController::SmoothCamera(const Vector3& target, float dt) {
    const float fixedStep = engine::Time::fixedDeltaTime();
    const int steps = std::max(1, static_cast<int>(std::lround(dt / (fixedStep / 10.0f))));
    if (steps > 1000 || dt == 0.0f || smoothingAmount == 0.0f || engine::Math3::Distance(target, oldTarget) > 10.0f) {
        oldTarget = smoothTarget = target;
        return target;
    }
    const Vector3 velocity = (target - oldTarget) / dt;
    const float lag = offset * 0.1f * smoothingAmount;
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        oldTarget += velocity * h;
        const Vector3 c = oldTarget + engine::Math3::ClampMagnitude(smoothTarget - oldTarget, lag);
        float t = std::clamp(engine::Math3::Distance(c, oldTarget) / lag, 0.0f, 1.0f);
        t = t * t * (3.0f - 2.0f * t);
        const float speed = 0.05f + (2.0f - 0.05f) * t;
        smoothTarget = engine::Math3::MoveTowards(c, oldTarget, h * speed);
    }
    return smoothTarget;
}

void RoleCameraController::SetMaterialsAlpha(engine::Renderer& renderer, float alpha) {
    auto setAlpha = [alpha](engine::Material& m) {
        engine::Color c = m.color;
        c.a = alpha;
        m.SetColor("_Color", c);
    };
    // Every material is the renderer's own copy, so fading one wall never fades its twins.
    for (const auto& m : renderer.materials())
        if (m) setAlpha(*m);
}

void RoleCameraController::RestoreFaded() {
    for (auto& h : _ObstacleCollider)
        if (engine::Renderer* r = h.Get()) SetMaterialsAlpha(*r, 1.0f);
    _ObstacleCollider.clear();
}

void RoleCameraController::RaycastPlayer() {
    Ragdoll* r = ragdoll.Get();
    if (!r) return;
    const Vector3 from = r->transform().position();
    const Vector3 dir = engine::Math3::Normalized(transform().position() - from);
    const auto hits = engine::Physics::RaycastAll(from, dir, settings.rayLength, 1 << settings.seeThroughLayer);
    if (hits.empty()) {
        RestoreFaded();
        return;
    }
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        engine::Object& o = hit.collider->object();
        if (!SeeThrough(o)) continue;
        auto* renderer = o.GetComponent<engine::Renderer>();
        if (!renderer) continue;
        _tempRenderer = renderer;
        if (std::find(_ObstacleCollider.begin(), _ObstacleCollider.end(), engine::Handle<engine::Renderer>(renderer)) ==
            _ObstacleCollider.end())
            _ObstacleCollider.emplace_back(renderer);
        SetMaterialsAlpha(*renderer, settings.seeThroughAlpha);
    }
}

float RoleCameraController::Lens() const {
    return GameData::PlayerCamerFovScale > 0.0f ? 50.0f * GameData::PlayerCamerFovScale : 50.0f;
}

const MatchLinks& RoleCameraController::Match() const {
    const IBody* body = human.Get();
    return body ? body->matchLinks : MatchLinks::NoMatch();
}

void RoleCameraController::LateUpdate() {
    RaycastPlayer();
    const float df = engine::Time::fixedDeltaTime();
    const float dt = engine::Time::deltaTime();
    MatchRound& match = Match().round();
    if (match.stickyDrag()) {
        if (!follow) {
            engine::Log::Info("RoleCameraController", "follow = ");
            match.endStickyDrag();
            return;
        }
        transform().SetPosition(MoveFraction(transform().position(), follow->transform().position() + Vector3(0, 20, 0), df * 20.0f));
        transform().SetRotation(engine::Math3::Slerp(transform().rotation(), engine::Math3::Euler(90, 0, 0), dt * 10.0f));
        return;
    }
    engine::Camera* cam = gameCam.Get();
    if (cam) {
        cam->nearClipPlane = nearClip * 1.5f;
        cam->fieldOfView = Lens();
    }
    const Vector3 t = fixedupdateSmooth;
    switch (mode) {
        case CameraMode::FirstAddPlayer:
        case CameraMode::NewPlayerHelp: DropInView(t); break;
        case CameraMode::BeginGame: PlayView(t); break;
        case CameraMode::OverGame: break;
        case CameraMode::HighTower: HighTowerView(); break;
        case CameraMode::Follow: OrbitBack(t); break;
    }
    if (cam) cam->fieldOfView = Lens();
}

namespace {

// The close view's eye for yaw `yaw` (degrees; 90 looks along +x): 8 m behind the head and 4 m
// above it, looking 30 degrees down, so the head stands just above the middle of the picture.
constexpr float kCloseBack = 8.0f;
constexpr float kCloseUp = 4.0f;
constexpr float kClosePitch = 30.0f;

Vector3 CloseEye(const Vector3& t, float yaw) {
    return t + engine::Math3::Euler(0.0f, yaw, 0.0f) * Vector3(0.0f, 0.0f, -kCloseBack) + Vector3(0.0f, kCloseUp, 0.0f);
}

float ElevationDegrees(float up, float back) { return std::atan2(up, back) * engine::Mathf::Rad2Deg; }

}  // namespace

bool RoleCameraController::LandingSpot(const Vector3& t, Vector3& spot) const {
    // The floor is laid in slabs with thin cuts between them: a single ray down a cut would lose
    // the stage for a frame, so a few rays close round the point below look for it.
    constexpr float kAside = 0.3f;
    for (const Vector3& aside : {Vector3(0.0f), Vector3(kAside, 0.0f, 0.0f), Vector3(-kAside, 0.0f, 0.0f),
                                 Vector3(0.0f, 0.0f, kAside), Vector3(0.0f, 0.0f, -kAside)}) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(t + aside, Vector3(0.0f, -1.0f, 0.0f), hit, settings.landingRayLength,
                                     settings.sightLayers, engine::QueryTriggerInteraction::Ignore)) {
            spot = Vector3(t.x, hit.point.y, t.z);
            return true;
        }
    }
    return false;
}

namespace {

// Degrees by which `p` lies below the level through `eye`.
float Below(const Vector3& eye, const Vector3& p) {
    return ElevationDegrees(eye.y - p.y, std::max(std::hypot(p.x - eye.x, p.z - eye.z), 1e-3f));
}

}  // namespace

bool RoleCameraController::CanFrame(const Vector3& eye, const Vector3& t, const Vector3& spot) const {
    const float room = Lens() - settings.framingMarginDegrees - settings.framingHeadroomDegrees;
    return Below(eye, spot) - Below(eye, t) <= room;
}

float RoleCameraController::FramePitch(const Vector3& eye, const Vector3& t, const Vector3& spot, float wanted) const {
    // The landing spot lies straight below the head, and the view turns towards the head, so
    // both stand in the picture's middle column: only the pitch decides whether both are in.
    const float half = 0.5f * Lens();
    const float highest = Below(eye, t) + half - settings.framingHeadroomDegrees;   // any steeper: the head leaves at the top
    const float lowest = Below(eye, spot) - half + settings.framingMarginDegrees;  // any flatter: the spot leaves at the bottom
    return std::clamp(lowest <= highest ? std::clamp(wanted, lowest, highest) : highest, -89.0f, 89.0f);
}

Vector3 RoleCameraController::DropEye(const Vector3& t, float yaw, float drop) const {
    // The close view's eye seen from the head stands kCloseBack back and kCloseUp up; from high
    // above the stage the angle between the head and the stage below it is too wide for the
    // picture, so the eye climbs round the head, at the same distance, until it closes enough.
    const Vector3 close = CloseEye(t, yaw);
    const Vector3 spot = t - Vector3(0.0f, std::max(drop, 0.0f), 0.0f);
    if (CanFrame(close, t, spot)) return close;
    const float range = std::hypot(kCloseBack, kCloseUp);
    const Vector3 behind = engine::Math3::Euler(0.0f, yaw, 0.0f) * Vector3(0.0f, 0.0f, -1.0f);
    auto eyeAt = [&](float degrees) {
        const float e = degrees * engine::Mathf::Deg2Rad;
        return t + behind * (range * std::cos(e)) + Vector3(0.0f, range * std::sin(e), 0.0f);
    };
    // The angle between head and spot shrinks as the eye climbs: the lowest eye that frames both.
    float low = ElevationDegrees(kCloseUp, kCloseBack), high = 85.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (low + high);
        (CanFrame(eyeAt(mid), t, spot) ? high : low) = mid;
    }
    return eyeAt(high);
}

std::pair<float, float> RoleCameraController::AimAngles(const Vector3& eye, const Vector3& t, float pitch,
                                                        float settledElevation, float fallbackYaw) {
    const Vector3 way = t - eye;
    const float across = std::hypot(way.x, way.z);
    const float yaw = across > 1e-3f ? std::atan2(way.x, way.z) * engine::Mathf::Rad2Deg : fallbackYaw;
    const float elevation = ElevationDegrees(-way.y, std::max(across, 1e-3f));
    return {std::clamp(pitch + elevation - settledElevation, -89.0f, 89.0f), yaw};
}

engine::Quaternion RoleCameraController::Aim(const Vector3& eye, const Vector3& t, float pitch, float settledElevation,
                                             float fallbackYaw) {
    const auto [p, yaw] = AimAngles(eye, t, pitch, settledElevation, fallbackYaw);
    return engine::Math3::Euler(p, yaw, 0.0f);
}

engine::Quaternion RoleCameraController::AimFramed(const Vector3& eye, const Vector3& t, float pitch,
                                                   float settledElevation, float fallbackYaw) const {
    auto [p, yaw] = AimAngles(eye, t, pitch, settledElevation, fallbackYaw);
    Vector3 spot;
    if (LandingSpot(t, spot)) p = FramePitch(eye, t, spot, p);
    return engine::Math3::Euler(p, yaw, 0.0f);
}

void RoleCameraController::DropInView(const Vector3& t) {
    IBody* body = human.Get();
    const float df = engine::Time::fixedDeltaTime();
    const float dt = engine::Time::deltaTime();
    if (!body || !body->onGround) {
        engine::Object* stage = carmeStagePostion.Get();
        Vector3 spot;
        const bool over = LandingSpot(t, spot);
        // Beside the body looking level, or on the long way down to the stage's view point and
        // looking up at the body from under it, the picture showed the player against the sky
        // alone for most of the drop. Over the stage the eye stands above and behind the body
        // and looks down past it at the stage it lands on, until the view point can hold both.
        if (over && !dropHandedToStageView_ && (!stage || !CanFrame(stage->transform().position(), t, spot))) {
            const float yaw = settings.orbitTargetYaw;
            const Vector3 eye = DropEye(t, yaw, t.y - spot.y);
            transform().SetPositionAndRotation(eye, AimFramed(eye, t, 0.0f, 0.0f, yaw));
        } else if (over && stage) {
            dropHandedToStageView_ = true;
            transform().SetPosition(MoveFraction(transform().position(), stage->transform().position(), df * 3.0f));
            transform().SetRotation(AimFramed(transform().position(), t, 0.0f, 0.0f, transform().eulerAngles().y));
        } else if (t.y >= 70.0f) {
            transform().SetPositionAndRotation(Vector3(t.x - 6.0f, t.y, t.z), engine::Math3::Euler(0, 90, 0));
        } else if (stage) {
            transform().SetPosition(MoveFraction(transform().position(), stage->transform().position(), df * 3.0f));
            // The rig flies down to the stage's view point faster than it could turn to that
            // point's heading: turning at its own pace, it looked over the falling body at the
            // sky for a second or more. It looks at the body on the way instead; the view point
            // looks at the arena where the body lands, so the two headings meet at the landing.
            transform().SetRotation(Aim(transform().position(), t, 0.0f, 0.0f, transform().eulerAngles().y));
        }
        if (t.y < 70.0f && t.y > 69.0f && !GameData::IsNewPlayerHelp) {
            Match().screen().showGameTip();
        }
        return;
    }
    dropHandedToStageView_ = false;
    if (!isMoveToPlayer) {
        // Landed: hold still a moment so the player sees where they came down.
        if (!IsInvoking("camerMoveToPlayer")) Invoke("camerMoveToPlayer", 0.5f);
        return;
    }
    transform().SetPosition(MoveFraction(transform().position(), Vector3(t.x - 18.0f, t.y + 16.0f, t.z), df * 5.0f));
    transform().SetRotation(engine::Math3::RotateTowards(transform().rotation(), engine::Math3::Euler(41, 90, 0), dt * 20.0f));
}

bool RoleCameraController::SightClear(const Vector3& t, const Vector3& eye) const {
    // The views are placed round the smoothed point, but the picture shows the head itself, a
    // step ahead of it: both are to be seen.
    const Ragdoll* r = ragdoll.Get();
    const Vector3 head = r && r->partHead.transform ? r->partHead.transform->transform().position() : t;
    for (const Vector3& seen : {t, head}) {
        const Vector3 way = eye - seen;
        const float length = engine::Math3::Magnitude(way);
        if (length < 1e-3f) continue;
        // From the head outwards: the stage's floor and walls face out, so a cast from inside the
        // stage's bulk towards the head would pass through them unseen.
        if (engine::Physics::Raycast(seen, way / length, length, settings.sightLayers,
                                     engine::QueryTriggerInteraction::Ignore))
            return false;
    }
    return true;
}

float RoleCameraController::CloseViewYaw(const Vector3& t, float drop) {
    // The close view always stood 8 m towards -x: a body hanging under the rim or falling past the
    // stage's wall on the far side was then hidden behind the floor, the camera lying at floor
    // level over the stage with the player out of sight for as long as the state lasted.
    const float usual = settings.orbitTargetYaw;
    if (SightClear(t, DropEye(t, usual, drop))) return closeViewYaw_ = usual;
    if (SightClear(t, DropEye(t, closeViewYaw_, drop))) return closeViewYaw_;
    for (float turn : {45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f}) {
        const float yaw = usual + turn;
        if (SightClear(t, DropEye(t, yaw, drop))) return closeViewYaw_ = yaw;
    }
    return closeViewYaw_ = usual;
}

Vector3 RoleCameraController::StandEye(const Vector3& t, float height, float lift) const {
    // The usual eye, 18 m back at its fixed height, raised about the head by `lift` degrees at the
    // same distance, so the player keeps their size in the picture.
    const float back = 18.0f, up = height - t.y;
    const float range = std::hypot(back, up);
    const float elevation = (ElevationDegrees(up, back) + lift) * engine::Mathf::Deg2Rad;
    const Vector3 behind = engine::Math3::Euler(0.0f, settings.orbitTargetYaw, 0.0f) * Vector3(0.0f, 0.0f, -1.0f);
    return t + behind * (range * std::cos(elevation)) + Vector3(0.0f, range * std::sin(elevation), 0.0f);
}

float RoleCameraController::StandLift(const Vector3& t, float height) {
    // The stage (the tower above all) can stand between the play view and a player right behind
    // it: the eye climbs round the head until it sees it, at once, and comes down again only as
    // far as it still sees it, so it does not bob at the edge of the shadow.
    const float df = engine::Time::fixedDeltaTime();
    float needed = settings.maxLiftDegrees;
    for (float lift = 0.0f; lift < settings.maxLiftDegrees; lift += settings.liftStepDegrees)
        if (SightClear(t, StandEye(t, height, lift))) {
            needed = lift;
            break;
        }
    if (needed >= standLift_) return standLift_ = needed;
    const float lower = std::max(needed, standLift_ - settings.liftReturnSpeed * df);
    if (SightClear(t, StandEye(t, height, lower))) standLift_ = lower;
    return standLift_;
}

Vector3 RoleCameraController::Approach(const Vector3& t, const Vector3& place, float fraction) const {
    // Eased on a straight line, the eye could pass behind the stage on its way to a place that
    // sees the head (round the tower, from one side of a lying body to the other): it cuts there
    // instead of showing the stage in front of the player.
    const Vector3 eye = MoveFraction(transform().position(), place, fraction);
    return SightClear(t, eye) ? eye : place;
}

std::pair<float, float> RoleCameraController::PictureRoom() const {
    const engine::Camera* cam = gameCam.Get();
    const float aspect = cam ? cam->aspect() : 9.0f / 16.0f;
    const float upDown = 0.5f * Lens() - settings.framingMarginDegrees;
    const float across =
        std::atan(std::tan(0.5f * Lens() * engine::Mathf::Deg2Rad) * aspect) * engine::Mathf::Rad2Deg -
        settings.framingMarginDegrees;
    return {upDown, across};
}

bool RoleCameraController::HoldsAfterFall(const Vector3& eye, const Vector3& t, const Vector3& spot) const {
    // A head that comes nearer than the close view's distance is about to fly past the lens.
    if (engine::Math3::Distance(eye, t) < kCloseBack) return false;
    const auto [upDown, across] = PictureRoom();
    const auto [headPitch, headYaw] = AimAngles(eye, t, 0.0f, 0.0f, 0.0f);
    const auto [spotPitch, spotYaw] = AimAngles(eye, spot, 0.0f, 0.0f, headYaw);
    return std::abs(spotPitch - headPitch) <= 2.0f * upDown &&
           std::abs(engine::Mathf::DeltaAngle(headYaw, spotYaw)) <= 2.0f * across;
}

Vector3 RoleCameraController::EyeAfterFall(const Vector3& t) const {
    const Vector3 eye = transform().position();
    if (!lastStageSpot_ || HoldsAfterFall(eye, t, *lastStageSpot_)) return eye;
    // A body flung far and high (or towards the lens) by a hit leaves the stage behind faster
    // than turning can keep both: held on the head alone, the picture showed it a few pixels
    // tall against the sky. The eye backs away from the middle of the two, on the side it
    // stands, just as far as the picture holds them both again. Its climb above the middle is
    // capped: backed away along its own line, it rose ever steeper and ended over the body,
    // looking straight down past the stage.
    const Vector3 middle = 0.5f * (t + *lastStageSpot_);
    const Vector3 way = eye - middle;
    const float level = std::hypot(way.x, way.z);
    const float start = engine::Math3::Magnitude(way);
    if (level < 1e-3f) return eye;
    const float climb = std::clamp(ElevationDegrees(way.y, level), 10.0f, 45.0f) * engine::Mathf::Deg2Rad;
    const Vector3 away = Vector3(way.x / level * std::cos(climb), std::sin(climb), way.z / level * std::cos(climb));
    for (float range = start * 1.02f; range < start * 20.0f; range *= 1.02f) {
        const Vector3 back = middle + away * range;
        if (HoldsAfterFall(back, t, *lastStageSpot_) && SightClear(t, back)) return back;
    }
    return eye;
}

engine::Quaternion RoleCameraController::AimAfterFall(const Vector3& eye, const Vector3& t, float heading) const {
    const auto [headPitch, headYaw] = AimAngles(eye, t, 0.0f, 0.0f, heading);
    const auto [spotPitch, spotYaw] = AimAngles(eye, lastStageSpot_.value_or(t), 0.0f, 0.0f, headYaw);
    const auto [upDown, across] = PictureRoom();
    // Half way between the head and the spot, but never so far that the head leaves the picture.
    const float pitch = headPitch + std::clamp(0.5f * (spotPitch - headPitch), -upDown, upDown);
    const float yaw = headYaw + std::clamp(0.5f * engine::Mathf::DeltaAngle(headYaw, spotYaw), -across, across);
    return engine::Math3::Euler(std::clamp(pitch, -89.0f, 89.0f), yaw, 0.0f);
}

void RoleCameraController::PlayView(const Vector3& t) {
    IBody* body = human.Get();
    if (!body) return;
    const float df = engine::Time::fixedDeltaTime();
    const RoleState s = body->state;
    if (!Down(s)) knockedDownSoundPlayed_ = false;
    const float heading = transform().eulerAngles().y;
    // Each view eases its eye towards its place, and its heading always follows the eye: a
    // heading set at once (or turned at a few degrees a second) while the eye was still on its
    // way, or still away on the far side of the head, left the player out of the picture, and
    // after a close view that had swung round the head the play view looked away from the stage
    // at the sky until it had turned back, for up to the better part of twenty seconds.
    if (Standing(s)) {
        if (Vector3 under; LandingSpot(t, under)) lastStageSpot_ = under;
        // The play view's height is fixed, but a body thrown high (a jump or a blast keeps it
        // standing for up to a second in the air) would rise out of the top of the picture: the
        // eye climbs with it so the head stays under the top edge.
        const float topEdge = 41.0f - 0.5f * Lens() + settings.headroomDegrees;
        const float height = std::max(19.54f, t.y + 18.0f * std::tan(topEdge * engine::Mathf::Deg2Rad));
        const float lift = StandLift(t, height);
        const Vector3 eye = Approach(t, StandEye(t, height, lift), df * 40.0f);
        transform().SetPositionAndRotation(eye, Aim(eye, t, 41.0f + lift, ElevationDegrees(height - t.y, 18.0f) + lift, heading));
        return;
    }
    standLift_ = 0.0f;
    Vector3 spot;
    const bool over = LandingSpot(t, spot);
    if (over) lastStageSpot_ = spot;
    if (Down(s) && !knockedDownSoundPlayed_) {
        // Once as the body goes down: restarting it every frame only ever played its first instant.
        knockedDownSoundPlayed_ = true;
        if (AudioController* audio = AudioController::instance.Get())
            audio->PlayAudioAtGameScene(settings.knockedDownSound, &object());
    }
    if (!over && lastStageSpot_ && SightClear(t, transform().position())) {
        // Off the stage, past its rim (walked off, or knocked off and lying limp): the close view
        // went down with the body below the floor and showed it against the sky alone, the
        // stage out of the picture until the respawn. The eye stays where it was as the body
        // left the stage and looks after it, turned towards the spot where it left as far as
        // the picture holds the head as well.
        const Vector3 eye = EyeAfterFall(t);
        transform().SetPositionAndRotation(eye, AimAfterFall(eye, t, heading));
        return;
    }
    const float drop = over && !Down(s) ? t.y - spot.y : 0.0f;
    const float yaw = CloseViewYaw(t, drop);
    const float settled = ElevationDegrees(kCloseUp, kCloseBack);
    if (Down(s)) {
        const Vector3 eye = Approach(t, CloseEye(t, yaw), df * 10.0f);
        transform().SetPositionAndRotation(eye, Aim(eye, t, kClosePitch, settled, heading));
    } else {
        // A respawn drops the body from high over the stage: the close view's level look at it
        // showed nothing but sky all the way down. The eye climbs round the head as far as the
        // picture needs to hold the stage below it as well; near the floor it is the close view.
        const Vector3 eye = DropEye(t, yaw, drop);
        const float pitch = kClosePitch + Below(eye, t) - settled;
        transform().SetPositionAndRotation(eye, engine::Math3::Euler(over ? FramePitch(eye, t, spot, pitch) : kClosePitch, yaw, 0.0f));
    }
}

void RoleCameraController::HighTowerView() {
    engine::Object* view = Match().stage().towerHighView();
    if (!view) return;
    const float df = engine::Time::fixedDeltaTime();
    const float dt = engine::Time::deltaTime();
    transform().SetRotation(engine::Math3::RotateTowards(transform().rotation(), view->transform().rotation(), dt * 40.0f));
    transform().SetPosition(MoveFraction(transform().position(), view->transform().position(), df * 3.0f));
}

bool RoleCameraController::Orbit(float degrees) {
    IBody* body = human.Get();
    if (!body) return false;
    const Vector3 pivot = body->transform().position();
    const float yawBefore = transform().eulerAngles().y;
    const engine::Quaternion turn = engine::Math3::AngleAxis(degrees, Vector3(0, 1, 0));
    transform().SetPositionAndRotation(pivot + turn * (transform().position() - pivot), turn * transform().rotation());
    // Crossing the target during this turn ends the orbit; a fixed window around the target can
    // be stepped over when the turn per frame is larger than the window.
    const float before = engine::Mathf::DeltaAngle(yawBefore, settings.orbitTargetYaw);
    const float after = engine::Mathf::DeltaAngle(transform().eulerAngles().y, settings.orbitTargetYaw);
    return (before >= 0.0f && before <= degrees) || std::abs(after) < 1.0f;
}

void RoleCameraController::OrbitBack(const Vector3& t) {
    IBody* body = human.Get();
    if (!body) return;
    const float df = engine::Time::fixedDeltaTime();
    const RoleState s = body->state;
    if (Standing(s) || Down(s)) {
        const bool round = Orbit(df * settings.orbitSpeed);
        // The orbit carries the tower's high view's heading and pitch round the body, and that
        // view looks at the tower: a body that came down right beside it (or lies there) stood
        // below the bottom of the picture for the whole circle. The rig looks at the body as it
        // circles; its heading then points at the body, so the turn still ends behind it.
        transform().SetRotation(
            Aim(transform().position(), t, 41.0f, ElevationDegrees(15.0f, 18.0f), transform().eulerAngles().y));
        if (round && Standing(s)) mode = CameraMode::BeginGame;
    } else {
        transform().SetPosition(
            engine::Math3::MoveTowards(transform().position(), Vector3(t.x + 18.0f, t.y + 15.0f, t.z), df * 200.0f));
        // The eye goes 18 m towards +x of the body, but it kept the tower's high view's heading:
        // a body falling or dropping back in after its tower time stood far off the side of the
        // picture until it stood again. The heading turns to the body instead, and so does the
        // pitch while the eye is still on its way: a body flung high off the tower, or dropped
        // back in from the sky, was above the top of the picture until the eye had caught up.
        // Dropping back in, it tilts further down where it can, so the stage below shows too.
        transform().SetRotation(
            AimFramed(transform().position(), t, 41.0f, ElevationDegrees(15.0f, 18.0f), transform().eulerAngles().y));
    }
}

engine::Routine RoleCameraController::Shake(float duration, float magnitude) {
    const Vector3 start = transform().position();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        auto& rng = engine::Random::Presentation();
        transform().SetPosition(Vector3(rng.Range(-1.0f, 1.0f) * magnitude, rng.Range(-1.0f, 1.0f) * magnitude, -10.0f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    transform().SetPosition(start);
    engine::Log::Info("RoleCameraController", "elapsed" + std::to_string(elapsed));
}

float RoleCameraController::IntegrateDirect(float position, float target, float minSpeed, float spring, float dt) {
    const int steps = std::max(1, static_cast<int>(std::lround(dt / (engine::Time::fixedDeltaTime() / 10.0f))));
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
        position = engine::Mathf::MoveTowards(position, target, (std::abs(target - position) * spring + minSpeed) * h);
    return position;
}

float RoleCameraController::IntegrateSpring(float position, float& speed, float target, float spring, float damper,
                                            float maxForce, float dt) {
    const int steps = std::max(1, static_cast<int>(std::lround(dt / (engine::Time::fixedDeltaTime() / 10.0f))));
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        if ((target - position) * speed < 0.0f) speed = 0.0f;
        speed += std::clamp((target - position) * spring, -maxForce, maxForce) * h;
        speed = engine::Mathf::MoveTowards(speed, 0.0f, std::abs(speed * damper * h));
        position = engine::Mathf::MoveTowards(position, target, std::abs(speed * h));
    }
    return position;
}

float RoleCameraController::SpringArm(float current, float target, float limit, float dt) {
    const int steps = dt > 0.0f ? static_cast<int>(std::lround(dt / (engine::Time::fixedDeltaTime() / 10.0f))) : 0;
    if (dt == 0.0f || steps > 1000) return target;
    if (target > limit) {
        if (current > limit) {
            offsetSpeed = 0.0f;
            return IntegrateDirect(current, limit, 5.0f, 10.0f, dt);
        }
        target = limit;
    }
    if (current > target) return IntegrateSpring(current, offsetSpeed, target, 100.0f, 10.0f, 500.0f, dt);
    return IntegrateSpring(current, offsetSpeed, target, 2.0f, 1.0f, 6.0f, dt);
}

}  // namespace tumble
