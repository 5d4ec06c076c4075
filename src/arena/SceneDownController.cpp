/*
 * Takes floor pieces away in two ways, both working on the list M_stage gathered at start. The
 * ring fall is one routine that counts groundNumberDown down and gives a ring's pieces rigid
 * bodies. The traps are chains of delayed calls set up at the trigger; their later steps find
 * their targets through DownGround and waterpipe, which setStageDownCD empties before it reports
 * the trap as re-armed. Both traps share that last step and the delayed-call names registered in
 * Awake.
 */
#include "arena/SceneDownController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "arena/GearPositionController.h"
#include "arena/GroundColorController.h"
#include "arena/SphereOfActivity.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollBody.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

namespace {
constexpr const char* kTag = "SceneDown";

// Walks the whole tree below t, leaving t itself out. An untagged or inactive child is not
// collected, but its own children are still looked at.
void CollectGround(engine::Transform& t, std::vector<engine::Handle<engine::Object>>& out) {
    for (engine::Transform* child : t.children()) {
        if (child->object().CompareTag(names::kTagGround) && child->object().activeSelf()) out.emplace_back(&child->object());
        CollectGround(*child, out);
    }
}
}  // namespace

void SceneDownController::Awake() {
    RegisterInvokable("centerStageDown", [this] { centerStageDown(); });
    RegisterInvokable("restStagePosition", [this] { restStagePosition(); });
    RegisterInvokable("centerwaterPipeDown", [this] { centerwaterPipeDown(); });
    RegisterInvokable("setStageDownCD", [this] { setStageDownCD(); });
}

void SceneDownController::Start() {
    FindPieces();
    if (engine::Transform* drops = transform().Find(names::kWaterList)) waterpipeList = &drops->object();
    if (engine::Transform* rings = transform().Find(names::kRingList)) ringwaterList = &rings->object();
}

void SceneDownController::FindPieces() {
    // Our own map's pieces only: the other maps' floors stand hidden in the same scene.
    M_stage.clear();
    CollectGround(transform(), M_stage);
}

// A prefix test, so ring 1 would also match "floor12". The traps ask for 2 to 8 and the fall for
// 10 to 12, where no number up to 12 begins with another.
bool SceneDownController::InRing(const engine::Object& piece, int ring) {
    const std::string prefix = names::kFloorPrefix + std::to_string(ring);
    return piece.name().compare(0, prefix.size(), prefix) == 0;
}

// Looked up afresh on each call, with pieces destroyed since the start left out.
std::vector<engine::Object*> SceneDownController::Ring(int ring) const {
    std::vector<engine::Object*> out;
    for (const engine::Handle<engine::Object>& h : M_stage)
        if (engine::Object* piece = h.Get(); piece && InRing(*piece, ring)) out.push_back(piece);
    return out;
}

// --- the ring fall --------------------------------------------------------------------------

void SceneDownController::SetGroudIsKinematic() {
    // A call after the fall has run out passes this check, but Timer then finds the count at 9 and
    // ends at once.
    if (falling_ || closed_) return;
    falling_ = true;
    engine::Log::Info(kTag, "the floor rings of " + name() + " start falling");
    StartCoroutine(Timer(), "Timer");
}

void SceneDownController::CloseScenDown() {
    // Nothing here clears this flag, so the fall cannot start again on this component.
    closed_ = true;
    falling_ = false;
    StopCoroutine("Timer");
}

// Starting from 13, the first pass only waits. Ring 12 falls at 5 s while 11 starts to blink, 11
// falls at 10 s while 10 blinks, 10 falls at 15 s, and the routine ends at 20 s with the count at
// 9.
engine::Routine SceneDownController::Timer() {
    for (;;) {
        const int n = groundNumberDown;
        if (n >= kLastFallingRing && n <= kFirstFallingRing) {
            DownGroundNum(n);
            ScaleGroundPlane(n);
            SetPlayerAnimation(n - 1);
        } else if (n < kLastFallingRing) {
            falling_ = false;
            co_return;
        }
        co_await engine::WaitForSeconds(kRingFallStep);
        --groundNumberDown;
    }
}

void SceneDownController::DownGroundNum(int ring) {
    if (ring < kLastFallingRing) return;
    for (engine::Object* piece : Ring(ring)) {
        // A piece that already has a rigid body is left as it is, so a repeated call adds no
        // second one.
        if (piece->GetComponent<engine::Rigidbody>()) continue;
        piece->AddComponent<engine::Rigidbody>();
    }
}

void SceneDownController::ScaleGroundPlane(int ring) {
    if (SphereOfActivity* area = SphereOfActivity::instance.Get()) area->UpdateScale(ring);
}

void SceneDownController::SetPlayerAnimation(int ring) {
    // When ring 10 falls, Timer asks for ring 9, which stays up and so must not blink.
    if (ring < kLastFallingRing) return;
    for (engine::Object* piece : Ring(ring)) piece->AddComponent<GroundColorController>();
}

// --- the traps ------------------------------------------------------------------------------

void SceneDownController::RandomGroundThreeStage(engine::Object* tile) {
    gear = tile;
    std::vector<int> rings;
    for (int r = kFirstTrapRing; r <= kLastTrapRing; ++r) rings.push_back(r);
    // Five distinct rings: a partial shuffle of the seven.
    engine::Random& random = draws.Draws();
    // Each step swaps one of the rings not yet chosen into place i, so no ring comes twice. From 2
    // 3 4 5 6 7 8, a first draw of j = 3 gives 5 3 4 2 6 7 8; later steps leave the 5 alone, and
    // the first five are kept.
    for (int i = 0; i < kTrapRings; ++i) {
        const int j = random.Range(i, static_cast<int>(rings.size()));
        std::swap(rings[static_cast<size_t>(i)], rings[static_cast<size_t>(j)]);
    }
    rings.resize(kTrapRings);
    randomGround = rings;
    DownGround.clear();
    for (int ring : randomGround)
        for (engine::Object* piece : Ring(ring)) {
            auto* blink = piece->AddComponent<GroundColorController>();
            blink->timer = kTrapBlinkSteps;
            DownGround.emplace_back(piece);
        }
    // All three delays count from the trigger, so the rings are gone for 2 s and the trap re-arms
    // 2 s after their return.
    Invoke("centerStageDown", kFloorTrapDrop);
    Invoke("restStagePosition", kFloorTrapBack);
    Invoke("setStageDownCD", kFloorTrapReArm);
}

void SceneDownController::centerStageDown() {
    // The pieces are hidden, not destroyed, and DownGround keeps its handles so that
    // restStagePosition can show them again.
    for (const engine::Handle<engine::Object>& h : DownGround)
        if (engine::Object* piece = h.Get()) piece->SetActive(false);
    if (GearPositionController* tiles = GetComponent<GearPositionController>()) tiles->isOpenSlider = false;
}

void SceneDownController::restStagePosition() {
    std::vector<const engine::Collider*> back;
    for (const engine::Handle<engine::Object>& h : DownGround) {
        engine::Object* piece = h.Get();
        if (!piece) continue;
        // The blink is removed here, or the piece would come back with it still attached.
        if (auto* blink = piece->GetComponent<GroundColorController>()) engine::Object::Destroy(blink);
        piece->SetActive(true);
        if (const auto* collider = piece->GetComponent<engine::Collider>()) back.push_back(collider);
    }
    // Runs after the loop, once all the pieces are active, because its rays have to hit them.
    DropCaughtBodies(back);
}

void SceneDownController::DropCaughtBodies(const std::vector<const engine::Collider*>& pieces) {
    if (pieces.empty()) return;
    for (RagdollBody* body : engine::World::FindAll<RagdollBody>()) {
        Ragdoll* rag = body->ragdoll.Get();
        if (!rag) continue;
        // The body's parts, the ball first; the highest of them decides how far the body drops.
        std::vector<const engine::Object*> parts = {&body->object()};
        for (const BodyEntity* segment : rag->Segments())
            if (const engine::Object* o = segment->transform.Get()) parts.push_back(o);
        const engine::Collider* caughtIn = nullptr;
        // Starts below any height, so the first part sets it even when it lies under zero.
        float top = -std::numeric_limits<float>::infinity();
        for (const engine::Object* part : parts) {
            const engine::Vector3 at = part->transform().position();
            top = std::max(top, at.y);
            // Once one part is caught, the others count only towards the highest point and need no
            // ray.
            if (caughtIn) continue;
            // Inside a piece: under its top, above its bottom.
            const engine::Vector3 above(at.x, kProbeHeight, at.z);
            // The ray ends at the part, so a hit means the piece's surface lies above it. With a
            // piece from -5 to 0, a part at -2 casts 3 m, hits the top and is above -5: caught. A
            // part at -6 hits too but is already below the bottom. All hits are searched because
            // other colliders may lie in between.
            for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(above, engine::Vector3(0.0f, -1.0f, 0.0f),
                                                                              kProbeHeight - at.y))
                if (std::find(pieces.begin(), pieces.end(), hit.collider) != pieces.end() &&
                    at.y > hit.collider->bounds().min().y)
                    caughtIn = hit.collider;
        }
        if (!caughtIn) continue;
        // Below the piece it falls on, off the stage, as it would have through the open hole.
        const float below = caughtIn->bounds().min().y - kCaughtClearance;
        engine::Log::Info(kTag, "a body caught inside a returning trap ring drops below it");
        // The shift brings the highest part to the target height, and the rest of the body hangs
        // below it. With the bottom at -5 and the highest part at -1, the target is -5.5 and the
        // body moves by -4.5.
        body->Scroll(engine::Vector3(0.0f, below - top, 0.0f));
    }
}

void SceneDownController::RandomWaterPipe(engine::Object* tile) {
    gear = tile;
    // One index from 0 to 3 picks both the drop point and the warning ring, so the children of the
    // two lists must be in the same order.
    temp = draws.Draws().Range(0, 4);
    randomGround = {temp};
    engine::Object* drops = waterpipeList.Get();
    // Null when the list is missing or too short. The trap then drops no pipe, but its timers
    // still run and it re-arms as usual.
    engine::Transform* point = drops && temp < drops->transform().childCount() ? drops->transform().GetChild(temp) : nullptr;
    if (!point) {
        engine::Log::Warn(kTag, name() + " has no water-pipe drop point " + std::to_string(temp));
    } else if (engine::Object* pipe = engine::Assets::Instantiate(names::kWaterPipeTemplate)) {
        // The template's own position is its offset from the drop point.
        const engine::Vector3 offset = pipe->transform().localPosition();
        pipe->transform().SetParent(point, false);
        pipe->transform().SetLocalPosition(offset);
        // Whole degrees: 0 to 9, 0 or 1, and 1 to 5, a slight random tilt. These draws are taken
        // from the match's stream only when a pipe was made.
        engine::Random& random = draws.Draws();
        const float a = static_cast<float>(random.Range(0, 10));
        const float b = static_cast<float>(random.Range(0, 2));
        const float c = static_cast<float>(random.Range(1, 6));
        pipe->transform().SetLocalEulerAngles(engine::Vector3(a, b, c));
    }
    if (engine::Object* rings = ringwaterList.Get(); rings && temp < rings->transform().childCount()) {
        engine::Object& ring = rings->transform().GetChild(temp)->object();
        ring.SetActive(true);
        waterpipe = &ring;
    }
    Invoke("centerwaterPipeDown", kPipeTrapWarning);
    Invoke("setStageDownCD", kPipeTrapReArm);
}

void SceneDownController::centerwaterPipeDown() {
    if (GearPositionController* tiles = GetComponent<GearPositionController>()) tiles->isOpenSlider = false;
    // The handle stays set until setStageDownCD, which comes 5 s later.
    if (engine::Object* ring = waterpipe.Get()) ring->SetActive(false);
}

void SceneDownController::setStageDownCD() {
    // Cleared before the callback: if that sets off the next trap at once, clearing afterwards
    // would wipe the new trap's pieces.
    waterpipe.Reset();
    DownGround.clear();
    if (onTrapCooledDown) onTrapCooledDown();
}

}  // namespace tumble
