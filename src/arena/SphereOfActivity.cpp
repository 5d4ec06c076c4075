/*
 * Centres the play area under the map's centre at the start, keeping its own height, and later
 * turns a fallen ring's number into one horizontal scale for it and the item area. Start must have
 * run before UpdateScale has an effect, since it fills the table and finds the item area.
 */
#include "arena/SphereOfActivity.h"

#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Transform.h"

namespace tumble {

engine::Handle<SphereOfActivity> SphereOfActivity::instance;
static const ClassStatics::Registrar kStaticsSphereOfActivity{"SphereOfActivity", [] {
    SphereOfActivity::instance.Reset();
}};

void SphereOfActivity::Awake() { instance = this; }

void SphereOfActivity::Start() {
    propGroundPlane = engine::Object::Find(names::kBornPositionController);
    playerGroundPlane = engine::Object::Find(names::kPlayerBorn);
    if (engine::Object* centre = mapcenter.Get()) {
        const engine::Vector3 c = centre->transform().position();
        const engine::Vector3 p = transform().position();
        transform().SetPosition(engine::Vector3(c.x, p.y, c.z));
    }
    scaleMap = {{16, 4.47f}, {15, 3.98f}, {14, 3.47f}, {13, 2.55f}, {12, 2.55f}, {11, 2.05f}};
}

void SphereOfActivity::UpdateScale(int ring) {
    const auto it = scaleMap.find(ring);
    // The table holds rings 11 to 16, so ring 17 changes nothing, while ring 14 sets 3.47 along x
    // and z.
    if (ring < 11 || it == scaleMap.end()) return;
    const engine::Vector3 scale(it->second, 1.0f, it->second);
    transform().SetLocalScale(scale);
    if (engine::Object* props = propGroundPlane.Get()) props->transform().SetLocalScale(scale);
}

}  // namespace tumble
