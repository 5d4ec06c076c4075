/*
 * Builds a static display stage from code: lighting and a colour-graded camera, then floor and
 * props, effects, 3D text and a canvas. BuildShowcaseScene runs the whole sequence and hands its
 * canvas to AddShowcasePanel, which other callers can also use on a root of their own. Plain props
 * go through Shape, while the skinned pillar assembles its own bone chain. The floor's top is at
 * height 0, and the props' heights are worked out from it.
 */
#include "scenes/ShowcaseScene.h"

#include "core/ColorAdjustEffect.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "scenes/StageHooks.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

// The palette: soft pastel floor, saturated toy-like props.
constexpr Color kFloor = Color(0.62f, 0.86f, 0.78f);
constexpr Color kRim = Color(1.0f, 0.78f, 0.36f);
constexpr Color kCoral = Color(1.0f, 0.45f, 0.42f);
constexpr Color kSky = Color(0.35f, 0.66f, 1.0f);
constexpr Color kLemon = Color(1.0f, 0.86f, 0.30f);
constexpr Color kGrape = Color(0.66f, 0.48f, 0.95f);

// The object has no parent, so position and euler (degrees) are world values. Each call allocates
// a new material, so recolouring one prop leaves the others alone. Meshes built with their own
// colour are passed with white.
Object* Shape(const char* name, std::shared_ptr<engine::Mesh> mesh, Color color, Vector3 position, Vector3 euler = Vector3(0.0f)) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto mat = std::make_shared<engine::Material>();
    mat->color = color;
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    return o;
}

void AddText(const char* text, Vector3 position, float size, Color color) {
    Object* o = Object::Create("Title");
    o->transform().SetPosition(position);
    auto* t = o->AddComponent<engine::TextMesh>();
    t->text = text;
    t->fontSize = 10;
    t->characterSize = size;
    t->color = color;
}

void AddSkinnedPillar() {
    // A three-bone capsule bent like a waving arm: shows the skinning path.
    Object* root = Object::Create("SkinnedPillar");
    root->transform().SetPosition(Vector3(-2.6f, 0.0f, 1.6f));
    auto mesh = engine::MeshBuilder::Capsule(0.35f, 2.4f, 20, 6, kGrape);
    for (auto& v : mesh->vertices) v.y += 1.2f;  // base on the floor
    // The lift above comes first so that skinning sees heights 0 to 2.4 instead of -1.2 to 1.2.
    // The 3 must match the number of bones made below.
    engine::MeshBuilder::SkinAlongY(*mesh, 3);
    std::vector<engine::Transform*> bones;
    engine::Transform* parent = &root->transform();
    // Each bone hangs from the one before, so offsets and turns add up. Unbent, the joints stand
    // at 0.4, 1.2 and 2.0, the middles of three 0.8 slices of the capsule; turns of 0, -22 and -22
    // degrees leave the last bone at -44 against the root.
    for (int i = 0; i < 3; ++i) {
        Object* b = Object::Create("Bone" + std::to_string(i), parent);
        b->transform().SetLocalPosition(Vector3(0.0f, i == 0 ? 0.4f : 0.8f, 0.0f));
        b->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, i == 0 ? 0.0f : -22.0f));
        bones.push_back(&b->transform());
        parent = &b->transform();
    }
    auto* smr = root->AddComponent<engine::SkinnedMeshRenderer>();
    smr->sharedMesh = mesh;
    smr->SetBones(bones);
    auto mat = std::make_shared<engine::Material>();
    smr->SetSharedMaterial(mat);
}

}  // namespace

void AddShowcasePanel(engine::Object& canvasRoot) {
    using namespace engine::ui;
    Object* panel = CreateUiObject("Panel", &canvasRoot.transform(), {760.0f, 250.0f}, {0.0f, -760.0f});
    auto* bg = panel->AddComponent<Image>();
    bg->SetColor(Color(0.16f, 0.18f, 0.32f, 0.82f));
    // Measured from the panel's middle, the title covers 0 to 100 and the line below it -95 to
    // -15: a gap of 15, and both inside the panel's half height of 125.
    Object* title = CreateUiObject("Title", &panel->transform(), {700.0f, 100.0f}, {0.0f, 50.0f});
    auto* t = title->AddComponent<Text>();
    t->SetText("欢迎来到翻滚派对！");
    t->fontSize = 64;
    t->alignment = TextAnchor::MiddleCenter;
    t->SetColor(Color(1.0f, 0.9f, 0.4f));
    Object* line = CreateUiObject("Line", &panel->transform(), {700.0f, 80.0f}, {0.0f, -55.0f});
    auto* l = line->AddComponent<Text>();
    l->SetText("投球 · 翻滚 · 获胜");
    l->fontSize = 48;
    l->alignment = TextAnchor::MiddleCenter;
    l->SetColor(Color::White());
}

void BuildShowcaseScene() {
    engine::RenderSettings::SetAmbientLight(Color(0.50f, 0.54f, 0.64f));

    Object* camObj = Object::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition(Vector3(0.0f, 5.2f, -9.0f));
    camObj->transform().LookAt(Vector3(0.0f, 1.2f, 1.5f));
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = 52.0f;
    cam->backgroundColor = Color(0.56f, 0.80f, 0.98f);
    auto* grade = camObj->AddComponent<ColorAdjustEffect>();
    grade->shader = engine::Shader::Find("Hidden/ColorAdjust");
    grade->saturation = 1.12f;
    grade->contrast = 1.04f;

    Object* sun = Object::Create("Directional Light");
    sun->transform().SetEulerAngles(Vector3(52.0f, -35.0f, 0.0f));
    sun->AddComponent<engine::Light>()->intensity = 0.95f;

    // Floor: a round arena with a warm rim.
    Object* floor = Shape("Floor", engine::MeshBuilder::Cylinder(7.0f, 0.4f, 64, kFloor), Color::White(), Vector3(0, -0.2f, 0));
    // The cylinder is 0.4 thick and centred at -0.2, which puts its top at 0.
    auto floorMat = floor->GetComponent<engine::MeshRenderer>()->material();
    floorMat->mainTexture = engine::ProceduralTextures::Checker();
    floorMat->mainTextureScale = engine::Vector2(6.0f, 6.0f);
    // The outer radius equals the floor's 7.0. The 0.01 lift keeps the ring out of the plane of
    // the floor's top, where the two would flicker.
    Shape("Rim", engine::MeshBuilder::RingSector(6.6f, 7.0f, 0.0f, 360.0f, 96, kRim), Color::White(), Vector3(0, 0.01f, 0));

    // Each centre is half the shape's height above the floor, so the four props rest on it: the
    // 1.3 box at 0.65, the 0.75 radius ball at 0.75, the 1.8 capsule at 0.9, the 0.9 drum at 0.45.
    Shape("Box", engine::MeshBuilder::Box(Vector3(1.3f)), kCoral, Vector3(2.4f, 0.65f, 1.0f), Vector3(0, 25, 0));
    Shape("Ball", engine::MeshBuilder::Sphere(0.75f, 32, 20), kSky, Vector3(-0.6f, 0.75f, 2.8f));
    Shape("Capsule", engine::MeshBuilder::Capsule(0.45f, 1.8f), kLemon, Vector3(0.9f, 0.9f, -1.2f));
    Shape("Drum", engine::MeshBuilder::Cylinder(0.6f, 0.9f, 32), kCoral, Vector3(-2.0f, 0.45f, -1.0f));
    AddSkinnedPillar();

    // Sparkle burst over the box.
    Object* fx = Object::Create("Burst");
    fx->transform().SetPosition(Vector3(2.4f, 1.8f, 1.0f));
    fx->transform().SetEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->duration = 1.5f;
    ps->startLifetime = engine::MinMax(0.9f, 1.6f);
    ps->startSpeed = engine::MinMax(1.5f, 3.5f);
    ps->startSize = engine::MinMax(0.22f, 0.42f);
    ps->startColor = Color(1.0f, 0.95f, 0.4f);
    ps->startColor2 = Color(1.0f, 0.55f, 0.3f);
    ps->gravityModifier = 0.35f;
    ps->shape = engine::ParticleShape::Sphere;
    ps->shapeRadius = 0.2f;
    ps->rateOverTime = 12.0f;
    // The 45 particles at time 0 come on top of the steady 12 a second, which adds about 18 over
    // the 1.5 second duration.
    ps->bursts.push_back({0.0f, 45});
    ps->endColorMultiplier = Color(1, 1, 1, 0.25f);
    ps->simulationSpace = engine::ParticleSimulationSpace::World;

    // A throw arc from the capsule toward the ball.
    Object* arc = Object::Create("AimLine");
    auto* line = arc->AddComponent<engine::LineRenderer>();
    // The ends sit 0.1 above the capsule's top (1.8) and the ball's top (1.5).
    const Vector3 from(0.9f, 1.9f, -1.2f), to(-0.6f, 1.6f, 2.8f);
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        Vector3 p = from + (to - from) * t;
        // 4t(1 - t) is 0 at both ends and 1 in the middle, so 1.2 is the greatest rise above the
        // straight line. At i = 8, t is 0.5 and y is 1.75 + 1.2 = 2.95.
        p.y += 4.0f * 1.2f * t * (1.0f - t);
        // The count grows first so that index i exists when it is written; the loop ends with 17
        // points.
        line->SetPositionCount(i + 1);
        line->SetPosition(i, p);
    }
    line->startWidth = 0.09f;
    line->endWidth = 0.04f;
    line->startColor = Color(1.0f, 1.0f, 1.0f, 0.95f);
    line->endColor = Color(1.0f, 0.6f, 0.8f, 0.6f);

    // Landing marker under the arc.
    Object* marker = Object::Create("Marker");
    marker->transform().SetPosition(Vector3(0.2f, 3.0f, 0.7f));
    // Pitched by 90 degrees to aim straight down, close to the arc's middle at x 0.15, z 0.8.
    marker->transform().SetEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    auto* proj = marker->AddComponent<engine::Projector>();
    proj->orthographicSize = 0.55f;
    proj->material->color = Color(1.0f, 0.35f, 0.5f, 0.65f);

    AddText("Tumble Party", Vector3(0.0f, 3.9f, 3.5f), 1.0f, Color(1.0f, 1.0f, 1.0f));
    AddText("欢乐翻滚派对", Vector3(0.0f, 2.8f, 3.5f), 0.8f, Color(1.0f, 0.85f, 0.3f));

    Object* canvas = engine::ui::CreateCanvas("Canvas");
    AddShowcasePanel(*canvas);
}

}  // namespace tumble
