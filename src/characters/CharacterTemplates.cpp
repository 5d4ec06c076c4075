#include "characters/CharacterTemplates.h"

#include <string>

#include "characters/Body.h"
#include "characters/BodyCollider.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/LineRenderController.h"
#include "characters/Main.h"
#include "characters/PlayerInfo.h"
#include "characters/RagdollTemplates.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "characters/SkinModels.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

// Skin items the bots wear, by bot index: four looks of the shop's range, none the default.
constexpr int kBotSkinItems[4] = {12, 13, 14, 15};

// The default body model: its skinned model sits on the model root's second child when the
// model has accessory siblings; a model made of one part carries it on the first.
Object* SkinnedPart(Object& root) {
    engine::Transform* model = root.transform().GetChild(0);
    if (!model) return nullptr;
    if (engine::Transform* second = model->GetChild(1)) return &second->object();
    if (engine::Transform* first = model->GetChild(0)) return &first->object();
    return nullptr;
}

void BuildDressedDefaultBody(Object& root) {
    BuildHumanDefaultBody(root);
    Main::BodyTemplateDressing& dressing = Main::bodyDressing();
    Object* part = SkinnedPart(root);
    if (!part) return;
    // The skins' head looks ride on the body model; the equipped skin's one is shown.
    BuildHeadLooks(*part, Vector3(0.0f, kBodySkullHeight, 0.0f));
    if (dressing.accessoriesOff)
        for (int i = 0; i < part->transform().childCount(); ++i)
            part->transform().GetChild(i)->object().SetActive(false);
    if (!dressing.shownHead.empty())
        if (engine::Transform* head = part->transform().Find(dressing.shownHead)) head->object().SetActive(true);
    if (!dressing.skinTexture) return;
    engine::Renderer* renderer = part->GetComponent<engine::Renderer>();
    if (!renderer) return;
    // One material for every copy, as the shop's skin is one look shared by the template.
    if (!dressing.skinMaterial) {
        std::shared_ptr<engine::Material> base = renderer->sharedMaterial();
        dressing.skinMaterial = base ? std::make_shared<engine::Material>(*base) : std::make_shared<engine::Material>();
        dressing.skinMaterial->mainTexture = dressing.skinTexture;
    }
    renderer->SetSharedMaterial(dressing.skinMaterial);
}

void BuildMainHolder(Object& root) {
    BuildRigPlanes(root);
    root.AddComponent<Main>();
}

void BuildGameCamera(Object& root) {
    auto* cam = root.AddComponent<engine::Camera>();
    cam->fieldOfView = 60.0f;
    root.SetTag("MainCamera");
    root.AddComponent<RoleCameraController>()->gameCam = cam;
}

void BuildLifePip(Object& root) {
    // The row stands a little above the name line; each pip is a small red bead.
    root.transform().SetLocalPosition(Vector3(0.0f, 0.22f, 0.0f));
    Object* pip = Object::Create("Pip", &root.transform());
    pip->transform().SetLocalScale(Vector3(0.16f));
    pip->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Sphere(0.5f, 12, 8);
    auto mat = std::make_shared<engine::Material>();
    mat->color = Color(0.95f, 0.22f, 0.25f);
    pip->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
}

void BuildLineDot(Object& root, const std::shared_ptr<engine::Mesh>& bead) {
    // A bright bead that reads against the floor rings from any camera; it only marks the arc,
    // so it has no collider and casts no shadow.
    root.transform().SetLocalScale(Vector3(0.3f));
    root.AddComponent<engine::MeshFilter>()->sharedMesh = bead;
    auto mat = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    mat->color = Color(1.0f, 0.95f, 0.55f);
    auto* renderer = root.AddComponent<engine::MeshRenderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    renderer->SetSharedMaterial(mat);
}

// The straight line from the player to the cannon tower, drawn at head height: light blue dashes,
// one run of the stripe texture every 10 m of line (the body sets the texture's repeat to its
// distance), so the dashes keep their length however far the tower is. It stays hidden until
// the body first draws it.
void BuildTowerLine(Object& root, Body& body) {
    Object* lineObject = Object::Create(names::kLineRenderObject, &root.transform());
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.12f;
    line->startColor = line->endColor = Color(0.55f, 0.85f, 1.0f, 0.9f);
    static std::shared_ptr<engine::Image> dashes;
    if (!dashes) {
        constexpr int kWidth = 64, kPeriod = 8;  // eight dashes a run, each 5/8 of its period
        dashes = std::make_shared<engine::Image>(kWidth, 2, Color(1.0f, 1.0f, 1.0f, 0.0f));
        dashes->name = "TowerLineDashes";
        for (int x = 0; x < kWidth; ++x)
            if (x % kPeriod < kPeriod * 5 / 8)
                for (int y = 0; y < 2; ++y) dashes->SetPixel(x, y, Color::White());
        dashes->Touch();
    }
    auto material = std::make_shared<engine::Material>(*line->sharedMaterial());
    material->mainTexture = dashes;
    line->SetSharedMaterial(material);
    lineObject->AddComponent<LineRenderController>();
    lineObject->SetActive(false);
    body.LineRender = lineObject;
}

void RegisterFlagMaterials() {
    // Bots wear flags 0 to 3 by slot, the player flag 4; 5 is spare for a fifth bot skin.
    const Color colors[6] = {Color(0.95f, 0.35f, 0.30f), Color(0.30f, 0.75f, 0.40f), Color(0.35f, 0.55f, 0.95f),
                             Color(0.95f, 0.80f, 0.25f), Color(1.0f, 1.0f, 1.0f),    Color(0.70f, 0.45f, 0.90f)};
    for (int i = 0; i < 6; ++i) {
        auto mat = std::make_shared<engine::Material>();
        mat->color = colors[i];
        engine::Assets::Register<engine::Material>(names::kFlagMaterialPrefix + std::to_string(i), mat);
    }
}

}  // namespace

void BuildPlayerRoot(Object& root) {
    root.AddComponent<PlayerInfo>();
    auto* controls = root.AddComponent<BodyController>();
    root.AddComponent<Role>()->controls = controls;
    Object::Create(names::kCameraControllerObject, &root.transform());
    Object* ball = CreateRagdollBall(Vector3(0.0f), RagdollSettings::Defaults(), &root.transform());
    ball->AddComponent<BodyCollider>()->collisionLayers = names::kStepUpLayers;
    ball->AddComponent<BodyMotion>()->grabLayers = names::kGrabLayers;
    BuildTowerLine(root, *ball->AddComponent<Body>());
}

void RegisterCharacterTemplates() {
    using engine::Assets;
    if (Assets::HasTemplate(names::kMainTemplate)) return;
    if (!Assets::HasTemplate(names::kRagdollTemplate)) RegisterRagdollTemplates();
    RegisterSkinTextures();
    RegisterFlagMaterials();
    Assets::RegisterTemplate(names::kMainTemplate, BuildMainHolder);
    Assets::RegisterTemplate(names::kGameCameraTemplate, BuildGameCamera);
    Assets::RegisterTemplate(names::kHumanDefaultBodyTemplate, BuildDressedDefaultBody);
    Assets::RegisterTemplate(names::kHumanHardHatTemplate, [](Object& root) { BuildHumanHardHat(root); });
    Assets::RegisterTemplate(names::kPlayerTemplate, BuildPlayerRoot);
    for (int i = 0; i < 4; ++i) {
        const int item = kBotSkinItems[i];
        Assets::RegisterTemplate(names::kAIBodyTemplatePrefix + std::to_string(i + 1),
                                 [item](Object& root) { BuildHumanDefaultBody(root, item); });
    }
    Assets::RegisterTemplate(names::kPlayerBloodTemplate, BuildLifePip);
    // Every dot of every aim line is the same bead: one sphere for all of them, made with the
    // registration, instead of one built for each dot a line makes.
    Assets::RegisterTemplate(names::kLineBallTemplate,
                             [bead = engine::MeshBuilder::Sphere(0.5f, 10, 6)](Object& root) { BuildLineDot(root, bead); });
}

}  // namespace tumble
