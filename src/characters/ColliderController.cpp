/*
 * Keeps two ledgers for one character: the ground it touches in the current physics step and the
 * objects its hands hold. CollisionProbe sensors fill them through ObjectEnter, ObjectGrabbed and
 * ObjectReleased, and PostPhysicsStep closes the step. Holds are judged across characters through
 * the shared list of controllers, so an object's start position lasts until its last holder lets
 * go. Each path that ends a hold must take the entry out of grabbedObjects before it calls
 * EndCarry, which looks for remaining holders.
 */
#include "characters/ColliderController.h"

#include <algorithm>
#include <cmath>

#include "characters/CollisionProbe.h"
#include "characters/IBody.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "core/Extensions.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

std::vector<std::pair<engine::Handle<engine::Object>, engine::Vector3>> ColliderController::grabStartPositions;
std::vector<engine::Handle<ColliderController>> ColliderController::all;
static const ClassStatics::Registrar kStaticsColliderController{"ColliderController", &ColliderController::ResetStatics};
namespace {

constexpr const char* kTag = "ColliderController";

// True when entry is item itself or sits below it; a null on either side gives false.
bool Under(const engine::Object* entry, const engine::Object* item) {
    return entry && item && (entry == item || entry->transform().IsChildOf(item->transform()));
}

}  // namespace

void ColliderController::ResetStatics() {
    // Controllers that are still enabled are not listed again until their next OnEnable.
    all.clear();
    grabStartPositions.clear();
}

void ColliderController::OnEnable() {
    all.emplace_back(this);
    IBody* b = GetComponent<IBody>();
    human = (b && b->IsPlayerBody()) ? b : nullptr;
}

void ColliderController::OnDisable() {
    // Expired handles are swept out along with this controller's own entry.
    std::erase_if(all, [this](const engine::Handle<ColliderController>& h) { return !h || h.Get() == this; });
    // A controller that stops existing holds nothing any more.
    GrabReset();
}

bool ColliderController::hasGrabbed() const {
    return std::any_of(grabbedObjects.begin(), grabbedObjects.end(), [](const auto& h) { return static_cast<bool>(h); });
}

engine::Vector3 ColliderController::groudSpeed() const {
    engine::Vector3 speed{0.0f};
    for (const auto& h : groundRigids) {
        const engine::Rigidbody* rb = h.Get();
        if (!rb) continue;
        const engine::Vector3 v = rb->velocity();
        // Axes are picked independently, so the result may mix bodies: (3, 0, -1) and (-4, 0, 0.5)
        // give (-4, 0, -1).
        for (int axis = 0; axis < 3; ++axis)
            if (std::fabs(v[axis]) > std::fabs(speed[axis])) speed[axis] = v[axis];
    }
    return speed;
}

void ColliderController::ObjectEnter(engine::Object& ground) {
    // Several sensors can touch the same ground in one step; the early return keeps it listed once
    // and the two ground lists parallel. Ground without a rigid body still adds an empty handle to
    // groundRigids.
    for (const auto& h : groundObjects)
        if (h.Get() == &ground) return;
    std::erase_if(removedObjects, [&ground](const auto& h) { return h.Get() == &ground; });
    groundObjects.emplace_back(&ground);
    groundRigids.emplace_back(ground.GetComponentInParent<engine::Rigidbody>());
}

void ColliderController::PostPhysicsStep() {
    // After the swap this step's ground becomes the removed list, and the older list is cleared.
    // From here onGround() is false until a new contact arrives.
    std::swap(removedObjects, groundObjects);
    groundObjects.clear();
    groundRigids.clear();
    // Objects destroyed while held leave no joint behind; their entries must not keep the body
    // "holding" until its next reset.
    std::vector<engine::Handle<engine::Object>> gone;
    for (const auto& h : grabbedObjects)
        if (!h) gone.push_back(h);
    if (gone.empty()) return;
    std::erase_if(grabbedObjects, [](const auto& h) { return !h; });
    // These handles resolve to null, so EndCarry only drops start positions and returns.
    for (const auto& h : gone) EndCarry(h);
}

void ColliderController::GroundReset() {
    groundObjects.clear();
    groundRigids.clear();
}

bool ColliderController::AnyHolds(const engine::Object* item) {
    for (const auto& c : all)
        if (const ColliderController* controller = c.Get())
            for (const auto& h : controller->grabbedObjects)
                if (h && h.Get() == item) return true;
    return false;
}

void ColliderController::ObjectGrabbed(engine::Object* grabbed) {
    // Must be asked before the entry is added, or this grab would count as an earlier holder. A
    // null object is still listed but gets no start position.
    const bool first = !grabbed || !AnyHolds(grabbed);
    grabbedObjects.emplace_back(grabbed);
    if (!first || !grabbed) return;
    grabStartPositions.emplace_back(grabbed, grabbed->transform().position());
    // The body component may be added after OnEnable ran, so an unset human is looked up again
    // here.
    if (human.IsUnset()) {
        IBody* own = GetComponent<IBody>();
        if (own && own->IsPlayerBody()) human = own;
    }
    IBody* held = grabbed->GetComponentInParent<IBody>();
    if (held && held->IsPlayerBody()) held->grabbedByHuman = human;
}

void ColliderController::ObjectReleased(const engine::Handle<engine::Object>& released) {
    // Removes a single entry: with both hands on A, [A, A] becomes [A], and EndCarry then finds A
    // still held and changes nothing.
    auto it = std::find(grabbedObjects.begin(), grabbedObjects.end(), released);
    if (it != grabbedObjects.end()) grabbedObjects.erase(it);
    EndCarry(released);
}

void ColliderController::GrabReset() {
    std::vector<engine::Handle<engine::Object>> held;
    // Emptying the list first keeps this controller's own holds from counting in AnyHolds.
    held.swap(grabbedObjects);
    for (const auto& h : held) EndCarry(h);
    // A body that is reset (spawn, knock-down) is no longer anybody's catch.
    if (IBody* own = GetComponent<IBody>()) own->grabbedByHuman.Reset();
}

void ColliderController::EndCarry(const engine::Handle<engine::Object>& object) {
    const engine::Object* o = object.Get();
    if (o && AnyHolds(o)) return;
    std::erase_if(grabStartPositions, [&object](const auto& entry) { return entry.first == object || !entry.first; });
    if (!o) return;
    IBody* held = o->GetComponentInParent<IBody>();
    if (!held || held->grabbedByHuman.IsUnset()) return;
    // The grabber stays recorded while its hands still hold some part of the body; when it lets
    // go while others still hold on, the record moves to one of them.
    ColliderController* remaining = nullptr;
    // The whole body is searched, not just the released part, so a grabber who drops an arm but
    // keeps a leg stays recorded. Otherwise the first other holder in enabling order takes over; a
    // bot has no human, so the record then becomes empty.
    for (const auto& c : all) {
        ColliderController* controller = c.Get();
        if (!controller || !controller->IsGrabbed(&held->object())) continue;
        if (controller->human == held->grabbedByHuman) return;
        if (!remaining) remaining = controller;
    }
    if (remaining)
        held->grabbedByHuman = remaining->human;
    else
        held->grabbedByHuman.Reset();
}

// Passing a body's root also matches a hold on one of its limbs.
bool ColliderController::IsGrabbed(const engine::Object* item) const {
    for (auto it = grabbedObjects.rbegin(); it != grabbedObjects.rend(); ++it)
        if (Under(it->Get(), item)) return true;
    return false;
}

bool ColliderController::IsStanding(const engine::Object* item) const {
    for (auto it = groundObjects.rbegin(); it != groundObjects.rend(); ++it)
        if (Under(it->Get(), item)) return true;
    return false;
}

void ColliderController::DistributeForce(const engine::Vector3& force, const engine::Vector3& point) {
    if (groundRigids.empty()) return;
    // Entries without a rigid body count in the divisor: 300 over one platform and one fixed floor
    // pushes the platform with 150.
    const engine::Vector3 share = force / static_cast<float>(groundRigids.size());
    for (const auto& h : groundRigids) {
        engine::Rigidbody* rb = h.Get();
        if (!rb) continue;
        // A light platform must not be flung by a heavy body pushing off it.
        const float limit = rb->mass() / engine::Time::fixedDeltaTime() * 10.0f;
        // The limit is the force that changes the body's speed by 10 in one step: mass 2 and a
        // 0.02 s step allow 1000.
        Extensions::SafeAddForceAtPosition(*rb, engine::Math3::ClampMagnitude(share, limit), point);
    }
}

void ColliderController::DistributeForce(const engine::Vector3& force) {
    std::vector<engine::Rigidbody*> bodies;
    for (const auto& h : grabbedObjects)
        if (const engine::Object* o = h.Get())
            if (auto* rb = o->GetComponentInParent<engine::Rigidbody>()) bodies.push_back(rb);
    // Here only holds with a rigid body share the force. A body held by both hands is listed twice
    // and gets two shares.
    if (bodies.empty()) return;
    const engine::Vector3 share = force / static_cast<float>(bodies.size());
    for (engine::Rigidbody* rb : bodies) {
        engine::Log::Debug(kTag, "componentInParent= " + rb->name());
        Extensions::SafeAddForce(*rb, share);
    }
}

Ragdoll* ColliderController::OwnRagdoll() const {
    if (const IBody* b = GetComponent<IBody>())
        if (Ragdoll* r = b->ragdoll.Get()) return r;
    return GetComponentInChildren<Ragdoll>(true);
}

void ColliderController::Release(const engine::Object* item, float delay) {
    // Every character's hands let go, bots' too: a respawned body must not arrive still held.
    const auto controllers = all;
    // Loops over a copy, because a release runs callbacks, and one that enabled or disabled a
    // controller would change the shared list mid-loop.
    for (const auto& c : controllers) {
        ColliderController* controller = c.Get();
        Ragdoll* ragdoll = controller ? controller->OwnRagdoll() : nullptr;
        if (!ragdoll) continue;
        // Only a sensor that holds the item is released and blocked. ReleaseGrab reports back
        // through ObjectReleased, which updates the lists here.
        for (BodyEntity* hand : {&ragdoll->partLeftHand, &ragdoll->partRightHand})
            if (CollisionProbe* sensor = hand->sensor.Get(); sensor && sensor->IsGrabbed(item)) sensor->ReleaseGrab(delay);
    }
}

}  // namespace tumble
