/*
 * Gathers the tagged road pieces once in Start and moves the gear onto a drawn one at each
 * RandomPosition call. The pieces are held as handles, so one destroyed later leaves an empty
 * entry that must be checked.
 */
#include "arena/EffectRandomPosition.h"

#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

engine::Handle<EffectRandomPosition> EffectRandomPosition::instance;
static const ClassStatics::Registrar kStaticsEffectRandomPosition{"EffectRandomPosition", [] {
    EffectRandomPosition::instance.Reset();
}};

void EffectRandomPosition::Start() {
    posParent = engine::Object::Find(names::kFallRoadParent);
    childObjs.clear();
    if (engine::Object* parent = posParent.Get()) {
        engine::Transform& t = parent->transform();
        // Child order fixes each piece's index, so reordering the children changes where a seeded
        // match puts the gear.
        for (int i = 0; i < t.childCount(); ++i)
            if (engine::Object& piece = t.GetChild(i)->object(); piece.CompareTag(posTag)) childObjs.emplace_back(&piece);
    }
    if (childObjs.empty()) engine::Log::Warn("EffectRandomPosition", "no road piece to put the gear on");
    RandomPosition();
}

void EffectRandomPosition::RandomPosition() {
    if (childObjs.empty()) return;
    // The upper bound is exclusive: 5 pieces give 0 to 4. The draw comes before the handle check,
    // so a vanished piece still uses up a number and the gear stays put.
    const int pick = draws.Draws().Range(0, static_cast<int>(childObjs.size()));
    engine::Object* piece = childObjs[static_cast<size_t>(pick)].Get();
    random = piece;
    if (!piece) return;
    const engine::Vector3 at = piece->transform().position() + offset;
    // The gear is a kinematic body: moved through its body, its contacts follow it at once.
    if (auto* rb = GetComponent<engine::Rigidbody>())
        rb->SetPosition(at);
    else
        transform().SetPosition(at);
}

}  // namespace tumble
