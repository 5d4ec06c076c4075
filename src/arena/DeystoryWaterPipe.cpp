/*
 * Start makes the pipe's collider ignore those of the tagged boxes and items, then schedules
 * restePostion by the name that Awake registered.
 */
#include "arena/DeystoryWaterPipe.h"

#include "core/Names.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace tumble {

void DeystoryWaterPipe::Awake() { RegisterInvokable("restePostion", [this] { restePostion(); }); }

void DeystoryWaterPipe::Start() {
    engine::Collider* own = nullptr;
    // The collider is taken from the first child; without one the lists still fill, but no pair is
    // ignored.
    if (transform().childCount() > 0) own = transform().GetChild(0)->object().GetComponent<engine::Collider>();
    for (engine::Object* box : engine::Object::FindGameObjectsWithTag(names::kTagMagicBox)) {
        magicBoxes.emplace_back(box);
        // Pairs are set once, here: a box or item that appears later still collides with the pipe.
        if (auto* c = box->GetComponentInChildren<engine::Collider>(true); own && c)
            engine::Physics::IgnoreCollision(own, c);
    }
    for (engine::Object* item : engine::Object::FindGameObjectsWithTag(names::kTagItem)) {
        items.emplace_back(item);
        if (auto* c = item->GetComponent<engine::Collider>(); own && c) engine::Physics::IgnoreCollision(own, c);
    }
    Invoke("restePostion", kLife);
}

void DeystoryWaterPipe::restePostion() {
    object().SetActive(false);
    transform().SetPositionAndRotation(engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace tumble
