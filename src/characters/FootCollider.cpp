/*
 * Finds which body a foot belongs to and passes the foot's ongoing contacts to that body's match
 * stage, dropping them while no body is found.
 */
#include "characters/FootCollider.h"

#include "characters/IBody.h"
#include "engine/Object.h"

namespace tumble {
namespace {
// Sets at most one of the two handles, player or bot, and clears the other; with no body above,
// both end up null.
void FindOwners(const engine::Component& self, engine::Handle<IBody>& player, engine::Handle<IBody>& bot) {
    IBody* b = self.GetComponentInParent<IBody>();
    player = (b && b->IsPlayerBody()) ? b : nullptr;
    bot = (b && !b->IsPlayerBody()) ? b : nullptr;
}
}  // namespace

void FootCollider::OnEnable() { FindOwners(*this, human, aiHuman); }

void FootCollider::OnCollisionStay(const engine::Collision& collision) {
    // The body is added to the ball after the ragdoll that carries this foot.
    if (human.IsUnset() && aiHuman.IsUnset()) FindOwners(*this, human, aiHuman);
    IBody* player = human.Get();
    IBody* bot = aiHuman.Get();
    if (IBody* body = player ? player : bot) body->matchLinks.stage().footContact(collision, player, bot);
}

engine::Object* FootCollider::GetBodyObject() const {
    if (IBody* h = human.Get()) return &h->object();
    if (IBody* a = aiHuman.Get()) return &a->object();
    return nullptr;
}

}  // namespace tumble
