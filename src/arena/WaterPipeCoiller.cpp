/*
 * Counts ground contacts down from a fixed allowance, and each counted one leaves a puff of smoke
 * and a sound; afterwards landings pass silently.
 */
#include "arena/WaterPipeCoiller.h"

#include "core/AudioController.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsTypes.h"

namespace tumble {

void WaterPipeCoiller::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(names::kTagGround)) return;
    // Contacts with untagged things returned above, so they use up none of the allowance.
    if (BallSmokeTimes <= 0) return;
    --BallSmokeTimes;
    // A collision may report no contact points; the pipe's own position then stands in.
    engine::Vector3 at = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    at.y += 0.5f;
    if (engine::Object* smoke = PrefabTemplates::BallSmoke.Instantiate(at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)))
        smoke->transform().SetLocalScale(engine::Vector3(1.0f));
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(kSmokeSound, &object());
}

}  // namespace tumble
