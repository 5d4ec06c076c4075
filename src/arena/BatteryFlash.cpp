/*
 * Shows a short flash: a sphere that goes from one size to another while it fades, then destroys
 * its own object. The registered template builds the mesh, the transparent material and the
 * component that animates them. Start shows the first look, and each Update adds to the age and
 * hands Show the share of the duration that has passed.
 */
#include "arena/BatteryFlash.h"

#include <memory>

#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace tumble {

void BatteryFlash::Start() { Show(0.0f); }

void BatteryFlash::Update() {
    age_ += engine::Time::deltaTime();
    // A duration of zero or less counts as over, which avoids the division and ends the flash at
    // its first Update.
    const float t = duration > 0.0f ? age_ / duration : 1.0f;
    if (t >= 1.0f) {
        engine::Object::Destroy(&object());
        return;
    }
    Show(t);
}

void BatteryFlash::Show(float t) {
    transform().SetLocalScale(engine::Vector3(startSize + (endSize - startSize) * t));
    // Each flash fades its own copy of the material: two hits close together fade apart.
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        if (auto material = renderer->material()) {
            engine::Color c = color;
            // The fade is squared: at t = 0.5 a quarter of the alpha is left, while the size is
            // exactly halfway.
            c.a = color.a * (1.0f - t) * (1.0f - t);
            material->color = c;
        }
}

void RegisterBatteryFlashTemplate() {
    if (engine::Assets::HasTemplate(names::kTowerBoomTemplate)) return;
    engine::Assets::RegisterTemplate(names::kTowerBoomTemplate, [](engine::Object& root) {
        root.AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Sphere(0.5f, 16, 10);
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
        material->renderQueue = 3000;
        auto* renderer = root.AddComponent<engine::MeshRenderer>();
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        renderer->SetSharedMaterial(material);
        root.AddComponent<BatteryFlash>();
    });
}

}  // namespace tumble
