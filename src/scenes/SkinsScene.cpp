/*
 * Lays out a row of posed ragdoll figures, each wearing a different body skin, before a fixed
 * camera. Templates are registered first, because the figures are instantiated from them by path
 * and each skin is later given its body's path as a string. Each figure is then frozen, posed and
 * dressed, in that order.
 */
#include "scenes/SkinsScene.h"

#include <string>

#include "characters/BodySkin.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "characters/RigPainter.h"
#include "characters/SkinModels.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "scenes/StageHooks.h"

namespace tumble {

void BuildSkinsScene() {
    using engine::Color;
    using engine::Object;
    using engine::Vector3;
    engine::RenderSettings::SetAmbientLight(Color(0.55f, 0.58f, 0.66f));
    Object* camObj = Object::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition(Vector3(0.0f, 1.6f, 9.5f));
    camObj->transform().LookAt(Vector3(0.0f, 0.45f, 0.0f));
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = 45.0f;
    cam->backgroundColor = Color(0.56f, 0.80f, 0.98f);
    Object* sun = Object::Create("Directional Light");
    sun->transform().SetEulerAngles(Vector3(45.0f, 160.0f, 0.0f));
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    Object* floor = Object::Create("Floor");
    floor->transform().SetPosition(Vector3(0.0f, -0.3f, 0.0f));
    floor->AddComponent<engine::MeshFilter>()->SetMesh(engine::MeshBuilder::Box(Vector3(12.0f, 0.2f, 6.0f)));
    auto floorMat = std::make_shared<engine::Material>();
    floorMat->color = Color(0.95f, 0.9f, 0.8f);
    floor->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(floorMat);

    RegisterRagdollTemplates();
    // The path built here must match the one given to Init below. The check keeps a second build
    // of the scene from registering a path twice, and id is captured by value because the builder
    // can run after the loop has ended.
    for (int id = 11; id <= 17; ++id) {
        const std::string path = "Dev/SkinBody" + std::to_string(id);
        if (!engine::Assets::HasTemplate(path))
            engine::Assets::RegisterTemplate(path, [id](Object& root) { BuildHumanDefaultBody(root, id); });
    }
    if (!engine::Assets::HasTemplate("Prefabs/HumanHardHat"))
        engine::Assets::RegisterTemplate("Prefabs/HumanHardHat", BuildHumanHardHat);
    Object* holder = Object::Create("Main");
    auto* painter = holder->AddComponent<RigPainter>();
    painter->BuildFromRagdollTemplate(BuildRigPlanes(*holder)->transform());

    for (int id = 11; id <= 17; ++id) {
        // Id 14 is the middle of the row. Id 11 gets x = -3 * 0.95 = -2.85 and a yaw of 30
        // degrees, id 17 gets 2.85 and -30, so the outer figures turn inward.
        const float x = (static_cast<float>(id) - 14.0f) * 0.95f;
        Object* copy = engine::Assets::Instantiate("Prefabs/Ragdoll", Vector3(x, 0.0f, 0.0f),
                                                   engine::Math3::Euler(0.0f, -10.0f * (id - 14), 0.0f));
        auto* ragdoll = copy->GetComponent<Ragdoll>();
        // Posed, not simulated: the figures stand in their rest pose with the arms a little down.
        for (auto* rb : copy->GetComponentsInChildren<engine::Rigidbody>()) rb->SetIsKinematic(true);
        // The bodies are already kinematic, so physics does not undo these turns. They are local
        // to each bone's parent and so do not depend on the figure's yaw; the two bones get
        // opposite signs, 50 and -50 degrees, to mirror each other.
        for (int bone : {9, 12}) {
            const float side = bone == 9 ? 1.0f : -1.0f;
            ragdoll->bones[static_cast<size_t>(bone)]->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, side * 50.0f));
        }
        ragdoll->bones[13]->transform().SetLocalEulerAngles(Vector3(0.0f, 40.0f, 0.0f));
        auto* skin = copy->AddComponent<BodySkin>();
        skin->Init("Dev/SkinBody" + std::to_string(id), id == 11 ? "Prefabs/HumanHardHat" : "", "", "");
        skin->ApplyPreset(true);
    }
}

}  // namespace tumble
