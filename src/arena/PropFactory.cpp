/*
 * Keeps the stage stocked with pick-up items and decides which characters collide with them.
 * createProps fills list up to twice the cast. ResetPosition takes one item out of play and, after
 * a delay, either destroys it or brings it back, then repeats the top-up and the collision pass.
 * AddCloseList and RemoveCloseList edit closeList and end in UpdateCloseListBodys, which sets the
 * pairs anew from both lists. The facts about the match come through settings, and each callback
 * is tested before it is called.
 */
#include "arena/PropFactory.h"

#include <algorithm>
#include <string>

#include "characters/IBody.h"
#include "core/ClassStatics.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

engine::Handle<PropFactory> PropFactory::instance;
static const ClassStatics::Registrar kStaticsPropFactory{"PropFactory", &PropFactory::ResetStatics};

namespace {

constexpr const char* kTag = "PropFactory";

engine::Collider* FirstCollider(engine::Object& item) { return item.GetComponentInChildren<engine::Collider>(true); }

}  // namespace

// Without the callback the cast counts as 0, so nothing is made and an item on its way back is
// dropped.
int PropFactory::CastSize() const {
    return settings.castSize ? settings.castSize() : 0;
}

void PropFactory::createProps() {
    // Counted before the mode check, so requests in modes without items count too.
    ++createRequests;
    if (!settings.modePlacesItems || !settings.modePlacesItems()) return;
    maxCatchCount = 2 * CastSize();
    // Empty handles go first, or destroyed items would count as present and never be replaced.
    std::erase_if(list, [](const engine::Handle<engine::Object>& h) { return !h; });
    // With 3 characters and 4 live items, 6 are wanted and 2 are made. After a cast shrinks from 4
    // to 3, 6 - 8 gives -2: the loop does not run, and the surplus waits for ResetPosition.
    const int missing = maxCatchCount - static_cast<int>(list.size());
    for (int i = 0; i < missing; ++i) MakeItem();
    if (missing > 0)
        engine::Log::Info(kTag, std::to_string(list.size()) + " items for " + std::to_string(maxCatchCount / 2) +
                                    " characters");
}

void PropFactory::MakeItem() {
    engine::Object* item = PrefabTemplates::SpeedItem.Instantiate(&transform());
    if (!item) {
        engine::Log::Warn(kTag, "no pick-up template: no item made");
        return;
    }
    item->transform().SetPosition(settings.spawnPoint ? settings.spawnPoint() : transform().position());
    list.emplace_back(item);
    // The ignore is set per pair of objects, so each new item needs its own round over the bricks.
    if (settings.bricks)
        for (engine::Object* brick : settings.bricks())
            if (brick) engine::Physics::IgnoreCollisionBetween(*brick, *item);
}

void PropFactory::ResetPosition(engine::Object& item) {
    // A hidden item already has a routine waiting; this check keeps a repeated call from starting
    // a second one.
    if (!item.activeSelf()) return;
    item.SetActive(false);
    // The factory and the handle are passed as parameters because a coroutine keeps its parameters
    // in its own frame, while lambda captures would be gone once this statement ends.
    StartCoroutine([](PropFactory* self, engine::Handle<engine::Object> handle) -> engine::Routine {
        co_await engine::WaitForSeconds(kRespawnDelay);
        engine::Object* it = handle.Get();
        if (!it) co_return;
        // The cast may have changed during the wait. The hidden item is still in list: with 8
        // items and 6 wanted, the next two to return are destroyed, and the third finds 6 > 6
        // false and comes back.
        self->maxCatchCount = 2 * self->CastSize();
        if (static_cast<int>(self->list.size()) > self->maxCatchCount) {
            std::erase_if(self->list, [it](const engine::Handle<engine::Object>& h) { return !h || h.Get() == it; });
            engine::Object::Destroy(it);
            co_return;
        }
        it->SetActive(true);
        if (engine::Collider* c = FirstCollider(*it)) c->SetEnabled(true);
        if (auto* anim = it->GetComponentInChildren<engine::Animator>(true)) anim->SetEnabled(true);
        // An item pushed off a fallen floor may have been handed to the physics; back on the
        // stage it lies still.
        if (auto* rb = it->GetComponent<engine::Rigidbody>()) engine::Object::Destroy(rb);
        it->transform().SetPosition(self->settings.spawnPoint ? self->settings.spawnPoint() : self->transform().position());
        it->transform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        // The top-up runs before the collision pass so that items made here get their pairs set as
        // well.
        self->createProps();
        self->UpdateCloseListBodys();
    }(this, engine::Handle<engine::Object>(&item)));
}

void PropFactory::AddCloseList(IBody& body) {
    // A body is listed once however often it is added, so a single RemoveCloseList ends its
    // pass-through.
    if (std::none_of(closeList.begin(), closeList.end(), [&body](const auto& h) { return h.Get() == &body; }))
        closeList.emplace_back(&body);
    UpdateCloseListBodys();
}

void PropFactory::RemoveCloseList(IBody& body) {
    std::erase_if(closeList, [&body](const engine::Handle<IBody>& h) { return !h || h.Get() == &body; });
    UpdateCloseListBodys();
}

void PropFactory::UpdateCloseListBodys() {
    if (!settings.castBodies) return;
    const std::vector<IBody*> bodies = settings.castBodies();
    // Each character's colliders are the same for every item: walk each character once, not
    // once per item. Ignoring a pair adds or removes no collider.
    std::vector<std::vector<engine::Collider*>> characters;
    for (const engine::Handle<engine::Object>& handle : list) {
        engine::Object* item = handle.Get();
        engine::Collider* itemCollider = item ? FirstCollider(*item) : nullptr;
        if (!itemCollider) continue;
        // Filled at the first item that has a collider, so no character is walked when there is
        // none. A null body keeps an empty entry, which holds the indices of characters and bodies
        // in step.
        if (characters.empty()) {
            characters.resize(bodies.size());
            for (size_t i = 0; i < bodies.size(); ++i) {
                if (!bodies[i]) continue;
                // The whole character: the ball under the ragdoll and every segment.
                engine::Object* root = bodies[i]->RoleObject() ? bodies[i]->RoleObject() : &bodies[i]->object();
                characters[i] = root->GetComponentsInChildren<engine::Collider>(true);
            }
        }
        for (size_t i = 0; i < bodies.size(); ++i) {
            IBody* body = bodies[i];
            if (!body) continue;
            const bool passes =
                std::any_of(closeList.begin(), closeList.end(), [body](const auto& h) { return h.Get() == body; });
            // Written for true and false alike: a body that has left closeList collides again
            // after the same pass.
            for (engine::Collider* c : characters[i]) engine::Physics::IgnoreCollision(c, itemCollider, passes);
        }
    }
}

}  // namespace tumble
