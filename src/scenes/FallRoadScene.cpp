#include "scenes/FallRoadScene.h"

#include <memory>
#include <string>

#include "arena/EffectRandomPosition.h"
#include "arena/FallDownAnimation.h"
#include "arena/FallGearAnimation.h"
#include "arena/FallGearController.h"
#include "arena/FallRoadCreate.h"
#include "arena/Pendulum.h"
#include "arena/RoadRow.h"
#include "characters/Body.h"
#include "characters/FingerTouch.h"
#include "characters/FootCollider.h"
#include "characters/Role.h"
#include "characters/TouchPanel.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "match/GearPanelBar.h"
#include "match/MatchSide.h"
#include "scenes/DevelopmentMatch.h"
#include "scenes/LayerMatrix.h"
#include "scenes/StageHooks.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

constexpr float kPiece = 2.4f;      // m, the side of a road piece
constexpr float kGap = 0.25f;       // m between pieces
constexpr float kPieceTop = 1.1f;   // m from a piece's origin to its top, where the gear sits
constexpr float kGearRadius = 0.7f;
constexpr float kGearHeight = 0.15f;
constexpr Vector3 kDropPoint{0.0f, 3.0f, 0.0f};

std::shared_ptr<engine::Material> Lit(Color c) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    return m;
}

std::shared_ptr<engine::PhysicsMesh> BoxHull(const Vector3& size) {
    auto hull = std::make_shared<engine::PhysicsMesh>();
    const Vector3 h = size * 0.5f;
    for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
            for (float z : {-h.z, h.z}) hull->vertices.emplace_back(x, y, z);
    return hull;
}

/// Every row starts at x = 0 and runs along +x in its list order; rows lie side by side in z.
void BuildRoad() {
    Object* parent = Object::Create(names::kFallRoadParent);
    parent->AddComponent<FallRoadCreate>();
    const Vector3 size(kPiece, 2.0f * kPieceTop, kPiece);
    auto mesh = engine::MeshBuilder::Box(size);
    auto hull = BoxHull(size);
    const Color rowColours[2] = {Color(1.0f, 0.80f, 0.55f), Color(0.62f, 0.90f, 0.74f)};
    for (int row = 0; row < FallRoadCreate::kRows; ++row) {
        int along = 0;
        for (const char* name : names::kFallRoad[row]) {
            if (!name) continue;
            Object* piece = Object::Create(name, &parent->transform());
            piece->SetTag(names::kTagEffectPos);
            piece->SetLayer(names::kLayerIgnoreLadder);
            piece->transform().SetPosition(
                Vector3(static_cast<float>(along) * (kPiece + kGap), -kPieceTop, static_cast<float>(row) * (kPiece + kGap)));
            piece->AddComponent<RoadRow>()->ROW = row + 1;
            piece->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
            Color c = rowColours[row % 2];
            if (along % 2 == 1) c = Color::Lerp(c, Color::White(), 0.2f);
            piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(c));
            auto* collider = piece->AddComponent<engine::MeshCollider>();
            collider->SetConvex(true);
            collider->SetSharedMesh(hull);
            ++along;
        }
    }
}

/// The gear: a flat golden disc that flattens into the road when it goes off, and the wheel that
/// flies up from it meanwhile.
FallGearController* BuildGear() {
    Object* gear = Object::Create(names::kFallGear);
    gear->AddComponent<engine::MeshFilter>()->sharedMesh =
        engine::MeshBuilder::Cylinder(kGearRadius, kGearHeight, 28);
    gear->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(Color(1.0f, 0.76f, 0.10f)));
    gear->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f * kGearRadius, kGearHeight, 2.0f * kGearRadius));
    auto* rb = gear->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    gear->SetLayer(names::kLayerIgnoreLadder);

    // "animation" 0 shown, 1 sunk: the disc flattens into the road and its renderer goes off; the
    // fade-in brings it back at full size.
    auto shown = std::make_shared<engine::AnimationClip>("shown", 1.0f, true);
    shown->AddScaleCurve("", {{0.0f, Vector3(1.0f)}});
    auto sink = std::make_shared<engine::AnimationClip>("sink", 0.6f);
    sink->AddScaleCurve("", {{0.0f, Vector3(1.0f)}, {0.55f, Vector3(0.3f, 0.05f, 0.3f)}, {0.6f, Vector3(1.0f)}});
    sink->AddFloatCurve("", engine::AnimationCurve({{0.0f, 1.0f}, {0.55f, 1.0f}, {0.6f, 0.0f}}),
                        [](Object& o, float on) {
                            if (auto* r = o.GetComponent<engine::MeshRenderer>()) r->SetEnabled(on > 0.5f);
                        });
    auto controller = std::make_shared<engine::AnimatorController>("FallGear");
    controller->AddInt("animation");
    controller->AddInt("anim");
    controller->AddState("shown", shown)
        .AddTransition("sink")
        .When(engine::AnimatorConditionMode::Equals, "animation", 1.0f);
    controller->AddState("sink", sink)
        .AddTransition("shown")
        .When(engine::AnimatorConditionMode::Equals, "animation", 0.0f);
    gear->AddComponent<engine::Animator>()->SetController(controller);
    gear->AddComponent<FallDownAnimation>();
    gear->AddComponent<EffectRandomPosition>();
    auto* trap = gear->AddComponent<FallGearController>();

    // The wheel: hidden (scale 0) until the gear goes off, then it spins up out of the road.
    Object* wheel = Object::Create(names::kFallGearVisual, &gear->transform());
    wheel->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Cylinder(0.45f, 0.08f, 12);
    wheel->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(Color(0.95f, 0.55f, 0.15f)));
    auto rest = std::make_shared<engine::AnimationClip>("rest", 1.0f, true);
    rest->AddScaleCurve("", {{0.0f, Vector3(0.0f)}});
    auto away = std::make_shared<engine::AnimationClip>("away", 0.8f);
    away->AddScaleCurve("", {{0.0f, Vector3(0.2f)}, {0.3f, Vector3(1.0f)}, {0.8f, Vector3(0.0f)}});
    away->AddPositionCurve("", {{0.0f, Vector3(0.0f)}, {0.8f, Vector3(0.0f, 2.5f, 0.0f)}});
    away->AddEulerCurve("", {{0.0f, Vector3(90.0f, 0.0f, 0.0f)}, {0.8f, Vector3(90.0f, 0.0f, 720.0f)}});
    auto wheelStates = std::make_shared<engine::AnimatorController>("FallGearWheel");
    wheelStates->AddInt("animation");
    wheelStates->AddState("rest", rest)
        .AddTransition("away")
        .When(engine::AnimatorConditionMode::Equals, "animation", 1.0f);
    wheelStates->AddState("away", away)
        .AddTransition("rest")
        .When(engine::AnimatorConditionMode::Equals, "animation", 0.0f);
    wheel->AddComponent<engine::Animator>()->SetController(wheelStates);
    wheel->AddComponent<FallGearAnimation>();
    return trap;
}

/// A weight swinging over the far rows, across the road.
void BuildPendulum() {
    const Vector3 pivot(3.0f * (kPiece + kGap), 7.0f, 5.5f * (kPiece + kGap));
    Object* anchor = Object::Create("pendulumAnchor");
    anchor->transform().SetPosition(pivot);
    Object* weight = Object::Create("pendulum");
    weight->transform().SetPosition(pivot + Vector3(0.0f, -3.5f, 3.5f));
    weight->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Sphere(0.6f, 18, 12);
    weight->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(Color(0.55f, 0.45f, 0.95f)));
    weight->AddComponent<Pendulum>()->m_anchor = anchor;
}

/// The gear panel: shown while the player stands on the gear, its bar filling over the stay.
Object* BuildGearPanel(MatchSide& side) {
    Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    if (FingerTouch* stick = BuildTouchPanel(*canvas, side.links())) stick->Init();
    Object* panel = engine::ui::CreateUiObject(names::kGearPanel, &canvas->transform(), {420.0f, 160.0f});
    auto* rt = panel->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors(engine::Vector2(0.5f, 0.0f), engine::Vector2(0.5f, 0.0f));
    rt->SetPivot(engine::Vector2(0.5f, 0.0f));
    rt->SetAnchoredPosition(engine::Vector2(0.0f, 60.0f));
    auto* bg = panel->AddComponent<engine::ui::Image>();
    bg->SetColor(Color(0.16f, 0.55f, 0.98f, 0.92f));
    bg->raycastTarget = false;
    Object* label = engine::ui::CreateUiObject("Text", &panel->transform(), {400.0f, 60.0f}, {0.0f, 30.0f});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetText("齿轮");
    text->fontSize = 48;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    AddGearPanelBar(*panel);
    panel->SetActive(false);
    return panel;
}

// Brings the character in once the scene's own objects are awake.
class FallRoadSpawner : public engine::Component {
public:
    void Awake() override {
        Role* role = SpawnLonePlayer(kDropPoint, object());
        // The body rides on its ball, the soles only brushing the road: the ball reports its
        // ground contacts to the gear as the feet do.
        Body* body = role ? role->human.Get() : nullptr;
        if (body && !body->object().GetComponent<FootCollider>()) body->object().AddComponent<FootCollider>();
    }
};

}  // namespace

MatchLinks BuildFallRoadScene() {
    ApplyLayerCollisionMatrix();
    LightDevelopmentScene(Color(0.52f, 0.56f, 0.66f));

    BuildRoad();
    FallGearController* trap = BuildGear();
    BuildPendulum();
    // The stage's answers to its body and controls, made first for the touch panel.
    const auto side = std::make_shared<MatchSide>();
    side->parts.footTrap = trap;
    trap->gearPanel = BuildGearPanel(*side);

    Object* game = BuildDevelopmentMatch(kDropPoint, side);
    game->AddComponent<FallRoadSpawner>();
    return side->links();
}

}  // namespace tumble
