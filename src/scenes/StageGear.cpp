#include "scenes/StageGear.h"

#include <cmath>
#include <memory>

#include "arena/CheckDown.h"
#include "arena/DeystoryWaterPipe.h"
#include "arena/GroudDownController.h"
#include "arena/GroundGearController.h"
#include "arena/SphereOfActivity.h"
#include "arena/WaterPipeCoiller.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "match/BallInfo.h"
#include "match/GearFloorTriggerController.h"
#include "scenes/StageScene.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

std::shared_ptr<engine::Material> Lit(Color c) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    return m;
}

Object* Drawn(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh, Color colour) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(colour));
    return o;
}

/// A bar floating over the tile; its first child grows with the fill along x.
void BuildGearSlider(Object& root) {
    Object* frame = Drawn("frame", &root.transform(), engine::MeshBuilder::Box(Vector3(1.0f, 0.06f, 0.16f)),
                          Color(0.15f, 0.15f, 0.2f));
    frame->transform().SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
    Object* bar = Drawn("bar", &root.transform(), engine::MeshBuilder::Box(Vector3(1.0f, 0.08f, 0.18f)),
                        Color(1.0f, 0.45f, 0.1f));
    bar->transform().SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
    bar->transform().SetSiblingIndex(0);
    bar->transform().SetLocalScale(Vector3(0.0f, 1.0f, 1.0f));
    root.AddComponent<GroundGearController>();
}

/// A long pipe lying across, its collider on its first child (the hit rules know it by tag).
void BuildWaterPipe(Object& root) {
    root.SetTag(names::kTagWaterPipe);
    root.transform().SetLocalPosition(Vector3(0.0f, -0.5f, 0.0f));
    Object* pipe = Drawn("pipe", &root.transform(), engine::MeshBuilder::Cylinder(0.35f, 3.6f, 18),
                         Color(0.35f, 0.62f, 0.42f));
    pipe->SetTag(names::kTagWaterPipe);
    // A player behind a fallen pipe shows through it.
    root.SetLayer(names::kLayerSeeThrough);
    pipe->SetLayer(names::kLayerSeeThrough);
    pipe->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    auto* capsule = pipe->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(3.6f);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(30.0f);
    root.AddComponent<DeystoryWaterPipe>();
    root.AddComponent<WaterPipeCoiller>();
}

/// A flat convex disc (a polygon of `sides` corners) as a trigger.
void TriggerDisc(Object& o, float radius, float thickness) {
    auto disc = std::make_shared<engine::PhysicsMesh>();
    const int sides = 24;
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        disc->vertices.push_back(Vector3(radius * std::sin(a), 0.5f * thickness, radius * std::cos(a)));
        disc->vertices.push_back(Vector3(radius * std::sin(a), -0.5f * thickness, radius * std::cos(a)));
    }
    auto* collider = o.AddComponent<engine::MeshCollider>();
    collider->SetConvex(true);
    collider->SetSharedMesh(disc);
    collider->SetIsTrigger(true);
}

}  // namespace

void RegisterGearTemplates() {
    engine::Assets::RegisterTemplate(names::kGearSliderTemplate, BuildGearSlider);
    engine::Assets::RegisterTemplate(names::kWaterPipeTemplate, BuildWaterPipe);
}

void BuildTrapZone(Object& mapRoot) {
    // Under the slabs of the trap rings, well above the line below which a fall costs a life:
    // whoever drops through a vanished ring passes it first.
    Object* zone = Object::Create(names::kTrapZone, &mapRoot.transform());
    zone->transform().SetLocalPosition(Vector3(0.0f, -StageLayout::kFloorDepth - 2.0f, 0.0f));
    TriggerDisc(*zone, StageLayout::OuterRadius(8), 2.0f);
    zone->AddComponent<GearFloorTriggerController>();
}

void BuildFloorFall() {
    // The catcher: below the line at which a fallen body is brought back, above the sea.
    Object* catcher = Object::Create(names::kFloorCatcher);
    catcher->transform().SetPosition(Vector3(0.0f, -13.0f, 0.0f));
    auto* box = catcher->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(80.0f, 1.0f, 80.0f));
    box->SetIsTrigger(true);
    // A free ball that falls this far is never seen again: it is hidden at once, as anything
    // else, and goes at the end of the frame. It ends as it was, without the end of a flight
    // (a sticky ball keeps the bodies it drags, as a hidden one did). A ball in a hand goes
    // with its body.
    catcher->AddComponent<GroudDownController>()->endsForGood = [](Object& caught) {
        if (caught.transform().parent() || !caught.GetComponent<BallFlight>()) return false;
        caught.SetActive(false);
        Object::Destroy(&caught);
        return true;
    };

    if (Object* play = Object::Find(names::kPlayArea)) {
        auto* area = play->AddComponent<SphereOfActivity>();
        area->mapcenter = Object::Find(names::kMapCenter);
    }
    // Pennants on the outermost ring: they go down with it.
    const Color colours[] = {Color(1.0f, 0.3f, 0.35f), Color(1.0f, 0.85f, 0.2f)};
    const float r = 0.5f * (StageLayout::OuterRadius(11) + StageLayout::OuterRadius(12));
    for (int i = 0; i < 4; ++i) {
        const float a = (90.0f * static_cast<float>(i) + 7.5f) / 57.29578f;
        Object* pennant = Drawn("pennant", nullptr, engine::MeshBuilder::Cylinder(0.05f, 1.6f, 8), Color(0.9f, 0.9f, 0.9f));
        pennant->transform().SetPosition(Vector3(r * std::sin(a), 0.8f, r * std::cos(a)));
        Object* cloth = Drawn("cloth", &pennant->transform(), engine::MeshBuilder::Box(Vector3(0.5f, 0.3f, 0.03f)),
                              colours[i % 2]);
        cloth->transform().SetLocalPosition(Vector3(0.27f, 0.6f, 0.0f));
        pennant->AddComponent<CheckDown>();
    }
}

}  // namespace tumble
