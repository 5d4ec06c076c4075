#include "characters/FootCollider.h"

#include "characters/FootContactReceiver.h"
#include "characters/IBody.h"
#include "engine/Object.h"

namespace tumble {
namespace {
void FindOwners(const engine::Component& self, engine::Handle<IBody>& player, engine::Handle<IBody>& bot) {
    IBody* b = self.GetComponentInParent<IBody>();
    player = (b && b->IsPlayerBody()) ? b : nullptr;
    bot = (b && !b->IsPlayerBody()) ? b : nullptr;
}
}  // namespace

void FootCollider::OnEnable() { FindOwners(*this, human, aiHuman); }

void FootCollider::OnCollisionStay(const engine::Collision& collision) {
    FootContactReceiver* trap = FootContactReceiver::current.Get();
    if (!trap) return;
    // The body is added to the ball after the ragdoll that carries this foot.
    if (human.IsUnset() && aiHuman.IsUnset()) FindOwners(*this, human, aiHuman);
    trap->OnMyCollisionStay(collision, human.Get(), aiHuman.Get());
}

engine::Object* FootCollider::GetBodyObject() const {
    if (IBody* h = human.Get()) return &h->object();
    if (IBody* a = aiHuman.Get()) return &a->object();
    return nullptr;
}

}  // namespace tumble
