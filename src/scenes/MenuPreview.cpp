#include "scenes/MenuPreview.h"

#include <algorithm>
#include <array>
#include <vector>
#include <memory>
#include <string>

#include "characters/BodySkin.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "characters/RigPainter.h"
#include "characters/SkinModels.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "match/BallTemplates.h"
#include "lobby/MainPlayAndStageController.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

constexpr const char* kPreviewBodyTemplate = "Menu/PreviewBody";
/// Where the figure and the stand stand; far from the world origin so nothing else is in view.
const Vector3 kPreviewOrigin(0.0f, -50.0f, 0.0f);
/// The band of the screen between the name row and the mode cards (viewport y, height).
constexpr float kBandBottom = 0.585f;
constexpr float kBandHeight = 0.255f;

/// The figure: a ragdoll copy held still in its rest pose (kinematic, no contacts) wearing the skin
/// model, so the skin texture lands on a skinned mesh as it does in a match.
Object* AddFigure(Object& playmode) {
    RegisterRagdollTemplates();
    if (!engine::Assets::HasTemplate(kPreviewBodyTemplate))
        engine::Assets::RegisterTemplate(kPreviewBodyTemplate, [](Object& body) { BuildHumanDefaultBody(body); });
    // The bone-weight painter the skin binding asks. Its volumes stand at the world origin,
    // where a skin model is bound before it joins its ragdoll.
    if (!RigPainter::instance) {
        Object* rig = Object::Create("PreviewRig");
        rig->AddComponent<RigPainter>()->BuildFromRagdollTemplate(BuildRigPlanes(*rig)->transform());
    }

    Object* figure = engine::Assets::Instantiate("Prefabs/Ragdoll", playmode.transform().position(),
                                                 engine::Math3::Euler(0.0f, 20.0f, 0.0f));
    for (auto* rb : figure->GetComponentsInChildren<engine::Rigidbody>()) rb->SetIsKinematic(true);
    if (auto* ragdoll = figure->GetComponent<Ragdoll>()) {
        if (Object* tag = ragdoll->nameTag.Get()) tag->SetActive(false);
        for (int bone : {9, 12}) {
            const float side = bone == 9 ? 1.0f : -1.0f;
            ragdoll->bones[static_cast<size_t>(bone)]->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, side * 50.0f));
        }
    }
    auto* skin = figure->AddComponent<BodySkin>();
    skin->Init(kPreviewBodyTemplate, "", "", "");
    skin->ApplyPreset(true);
    figure->transform().SetParent(&playmode.transform(), true);
    return figure;
}

/// The shop figure's show-off: it turns to show the skin from both sides and hops now and then,
/// so a skin reads on a figure that lives. The figure stands at the preview's origin, turned 20°.
std::shared_ptr<engine::AnimatorController> ShopShowController() {
    constexpr float kLoop = 4.0f;  // s
    auto clip = std::make_shared<engine::AnimationClip>(names::kShopSkinShowState, kLoop, true);
    clip->AddEulerCurve(names::kShopSkinFigure, {{0.0f, Vector3(0.0f, 20.0f, 0.0f)},
                                                 {1.0f, Vector3(0.0f, 55.0f, 0.0f)},
                                                 {3.0f, Vector3(0.0f, -15.0f, 0.0f)},
                                                 {kLoop, Vector3(0.0f, 20.0f, 0.0f)}});
    clip->AddPositionCurve(names::kShopSkinFigure, {{0.0f, Vector3(0.0f)},
                                                    {1.8f, Vector3(0.0f)},
                                                    {2.0f, Vector3(0.0f, 0.08f, 0.0f)},
                                                    {2.2f, Vector3(0.0f)},
                                                    {kLoop, Vector3(0.0f)}});
    auto controller = std::make_shared<engine::AnimatorController>("shopSkinPreview");
    controller->AddState(names::kShopSkinShowState, clip);
    controller->SetDefaultState(names::kShopSkinShowState);
    return controller;
}

/// Where the shop's figure stands, far from the lobby's.
const Vector3 kShopPreviewOrigin(0.0f, -90.0f, 0.0f);

/// On the shop's preview window: keeps the skin preview's camera over the window, whatever the
/// window size, drawing only while the shop shows the window; the window's own fill covers it
/// while the skin preview is hidden (the other pages show their looks there). The lobby's own
/// interface under the shop would show through the open window, so while the figure is shown
/// the lobby's widgets behind the window are put away, and back when it goes.
class PreviewWindow : public engine::Component {
public:
    engine::Handle<engine::Camera> camera;
    engine::Handle<Object> fill;

    void OnDisable() override {
        if (engine::Camera* c = camera.Get()) c->SetEnabled(false);
        Uncover();
    }
    void LateUpdate() override {
        engine::Camera* c = camera.Get();
        auto* rect = GetComponent<engine::ui::RectTransform>();
        if (!c || !rect) return;
        c->SetEnabled(true);
        // Interface world space is window pixels, y up from the bottom.
        const auto corners = rect->GetWorldCorners();
        const engine::Vector2 screen = engine::ui::Canvas::screenSize();
        const float w = std::max(1.0f, screen.x), h = std::max(1.0f, screen.y);
        c->rect = engine::Vector4(corners[0].x / w, corners[0].y / h, (corners[2].x - corners[0].x) / w,
                                  (corners[2].y - corners[0].y) / h);
        const bool shown = c->object().activeInHierarchy();
        if (Object* f = fill.Get()) f->SetActive(!shown);
        if (!shown) Uncover();
        else if (covered_.empty()) Cover(corners);
    }

private:
    /// Puts away the widgets drawn before the panel that holds the window and lying behind it.
    void Cover(const std::array<engine::Vector3, 4>& window) {
        engine::Transform* panel = &transform();
        while (panel->parent() && !panel->parent()->object().GetComponent<engine::ui::Canvas>()) panel = panel->parent();
        engine::Transform* canvas = panel->parent();
        if (!canvas) return;
        for (engine::Transform* child : canvas->children()) {
            if (child == panel) break;
            Object& o = child->object();
            auto* r = o.GetComponent<engine::ui::RectTransform>();
            if (!o.activeSelf() || !r) continue;
            const auto c = r->GetWorldCorners();
            const bool apart = c[2].x <= window[0].x || c[0].x >= window[2].x || c[2].y <= window[0].y ||
                               c[0].y >= window[2].y;
            if (apart) continue;
            o.SetActive(false);
            covered_.emplace_back(&o);
        }
    }
    void Uncover() {
        for (const engine::Handle<Object>& o : covered_)
            if (Object* widget = o.Get()) widget->SetActive(true);
        covered_.clear();
    }

    std::vector<engine::Handle<Object>> covered_;
};

}  // namespace

engine::Object* BuildShopSkinPreview(Object& window, Object& fill, Color background) {
    using engine::MeshBuilder;
    // The skin model as the shop expects it: the figure named "body", the head looks by name
    // and the first head "headImage1".
    Object* root = Object::Create(names::kShopSkinPreview);
    root->transform().SetPosition(kShopPreviewOrigin);
    AddColouredShape(*root, "Plinth", MeshBuilder::Cylinder(0.55f, 0.12f), Color(1.0f, 0.95f, 0.85f), Vector3(0.0f, -0.3f, 0.0f));
    Object* figure = AddFigure(*root);
    figure->SetName(names::kShopSkinFigure);
    // On the root, so the shop finds this animator before the skin's own blink on the figure.
    root->AddComponent<engine::Animator>()->SetController(ShopShowController());
    auto* ragdoll = figure->GetComponent<Ragdoll>();
    Object* head = ragdoll ? ragdoll->partHead.transform.Get() : nullptr;
    const Vector3 skull = head ? head->transform().position() + Vector3(0.0f, 0.08f, 0.0f)
                               : root->transform().position() + Vector3(0.0f, 1.1f, 0.0f);
    Object::Create("headImage1", &root->transform())->transform().SetPosition(skull);
    BuildHeadLooks(*root, root->transform().InverseTransformPoint(skull));

    Object* cameraObject = Object::Create(names::kShopSkinCamera, &root->transform());
    cameraObject->transform().SetPosition(kShopPreviewOrigin + Vector3(0.0f, 0.55f, 4.2f));
    cameraObject->transform().LookAt(kShopPreviewOrigin + Vector3(0.0f, 0.5f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    // Above the lobby's own preview, which the shop covers.
    camera->depth = 2.0f;
    camera->SetEnabled(false);
    auto* follow = window.AddComponent<PreviewWindow>();
    follow->camera = camera;
    follow->fill = &fill;
    root->SetActive(false);
    return root;
}

MainPlayAndStageController* BuildMenuPreview() {
    using engine::MeshBuilder;
    engine::RenderSettings::SetAmbientLight(Color(0.58f, 0.6f, 0.68f));
    Object* light = Object::Create("PreviewLight");
    light->transform().SetEulerAngles(Vector3(40.0f, 160.0f, 0.0f));
    light->AddComponent<engine::Light>()->intensity = 0.9f;

    Object* root = Object::Create(names::kMenuPreview);
    root->transform().SetPosition(kPreviewOrigin);
    auto* controller = root->AddComponent<MainPlayAndStageController>();

    // The skin model: child 0 its plinth, child 1 the figure, then the head looks.
    Object* playmode = Object::Create(names::kPlayModeObject, &root->transform());
    playmode->transform().SetLocalPosition(Vector3(0.45f, 0.0f, 0.0f));
    AddColouredShape(*playmode, "Plinth", MeshBuilder::Cylinder(0.55f, 0.12f), Color(1.0f, 0.95f, 0.85f),
             Vector3(0.0f, -0.3f, 0.0f));
    Object* figure = AddFigure(*playmode);
    auto* ragdoll = figure->GetComponent<Ragdoll>();
    Object* head = ragdoll ? ragdoll->partHead.transform.Get() : nullptr;
    BuildHeadLooks(*playmode, playmode->transform().InverseTransformPoint(
                                  head ? head->transform().position() + Vector3(0.0f, 0.08f, 0.0f)
                                       : playmode->transform().position() + Vector3(0.0f, 1.1f, 0.0f)));
    controller->playmode = playmode;

    // The ball stand: child 0 holds one copy of every ball look, shown one at a time.
    Object* stagemode = Object::Create(names::kStageModeObject, &root->transform());
    stagemode->transform().SetLocalPosition(Vector3(-0.75f, 0.0f, 0.0f));
    Object* looks = Object::Create("Looks", &stagemode->transform());
    looks->transform().SetLocalPosition(Vector3(0.0f, 0.45f, 0.0f));
    RegisterBallTemplates();
    for (int n = kFirstBallLook; n <= kLastBallLook; ++n) {
        Object* ball = engine::Assets::Instantiate(names::kBallTemplatePrefix + std::to_string(n), &looks->transform());
        if (!ball) continue;
        ball->SetName("BallImage" + std::to_string(n));
        // On show only: nothing rolls it or catches it.
        if (auto* rb = ball->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
        for (auto* collider : ball->GetComponentsInChildren<engine::Collider>()) collider->SetEnabled(false);
        ball->SetActive(false);
    }
    controller->stagemode = stagemode;
    AddColouredShape(*stagemode, "Column", MeshBuilder::Cylinder(0.22f, 0.5f), Color(1.0f, 0.95f, 0.85f),
             Vector3(0.0f, -0.05f, 0.0f));

    Object* cameraObject = Object::Create(names::kPreviewCamera);
    cameraObject->transform().SetPosition(kPreviewOrigin + Vector3(0.1f, 0.75f, 4.3f));
    cameraObject->transform().LookAt(kPreviewOrigin + Vector3(0.1f, 0.45f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->depth = 1.0f;
    camera->rect = engine::Vector4(0.0f, kBandBottom, 1.0f, kBandHeight);
    return controller;
}

}  // namespace tumble
