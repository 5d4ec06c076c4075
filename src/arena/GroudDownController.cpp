/*
 * Turns both collisions and trigger entries into one decision in Catch: spare the object, let the
 * stage's callback end it, or hide it.
 */
#include "arena/GroudDownController.h"

#include "core/Names.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

void GroudDownController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Catch(*collision.gameObject);
}

void GroudDownController::OnTriggerEnter(engine::Collider& other) {
    // A collider on a child of a moving object hides the object that moves.
    engine::Object& hit = other.object();
    // The touched object's own tag is checked here because Catch may be given the rigidbody's
    // object instead, whose tag can differ.
    if (hit.CompareTag(names::kTagItem) || hit.CompareTag(names::kTagMagicBox)) return;
    engine::Rigidbody* body = other.attachedRigidbody();
    Catch(body ? body->object() : hit);
}

void GroudDownController::Catch(engine::Object& other) {
    if (other.CompareTag(names::kTagItem) || other.CompareTag(names::kTagMagicBox)) return;
    // True means the callback has dealt with the object, so it is not hidden as well.
    if (endsForGood && endsForGood(other)) return;
    other.SetActive(false);
}

}  // namespace tumble
