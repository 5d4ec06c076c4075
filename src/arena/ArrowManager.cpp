#include "arena/ArrowManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "arena/TowerMatch.h"
#include "characters/IBody.h"
#include "characters/PlayerInfo.h"
#include "core/ClassStatics.h"
#include "core/GameModel.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tumble {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

engine::Handle<ArrowManager> ArrowManager::instance;
static const ClassStatics::Registrar kStaticsArrowManager{"ArrowManager", [] {
    ArrowManager::instance.Reset();
}};
namespace {

constexpr const char* kTag = "ArrowManager";
/// Canvas units between a bot's arrow and its icon.
constexpr float kIconGap = 90.0f;

void SetAlpha(Object* o, float alpha) {
    if (!o) return;
    if (auto* image = o->GetComponent<engine::ui::Image>()) {
        engine::Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}

float Alpha(const Object* o) {
    const auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->color().a : 0.0f;
}

void SetSprite(Object* o, const PrefabTemplates::SpritePtr& sprite) {
    if (!o || !sprite) return;
    if (auto* image = o->GetComponent<engine::ui::Image>()) image->SetSprite(*sprite);
}

Vector2 RectSize(const Object& o) {
    const auto* rt = o.GetComponent<engine::ui::RectTransform>();
    if (!rt) return Vector2(0.0f);
    const engine::ui::Rect r = rt->rect();
    return Vector2(r.width, r.height);
}

void SetCanvasPosition(Object& o, Vector2 at) {
    if (auto* rt = o.GetComponent<engine::ui::RectTransform>())
        rt->SetAnchoredPosition(at);
    else
        o.transform().SetLocalPosition(Vector3(at.x, at.y, 0.0f));
}

/// Unit vector, or zero for a (near) zero one.
Vector2 Unit(Vector2 v) {
    const float length = std::sqrt(glm::dot(v, v));
    return length < 1e-5f ? Vector2(0.0f) : v / length;
}

void SetRoll(Object& o, float degrees) { o.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, degrees)); }

const TowerController* Tower() { return TowerController::instance.Get(); }

/// The player mans the tower: its body is on the tower from mounting until the hold has ended.
bool PlayerOnTower() {
    const TowerController* tower = Tower();
    return tower && tower->getHoldPlayer() && tower->getIsMainPlayer();
}

}  // namespace

void ArrowManager::Start() {
    TowerArrow = Child(names::kTowerArrow);
    TowerIcon = Child(names::kTowerIcon);
    // The HUD is built apart from the arena: it finds the tower's battery by the cannon's name.
    if (!Battery) Battery = Object::Find(names::kCannonBatteryPao);
    if (engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(object()))
        canvasRect_ = canvas->GetComponent<engine::ui::RectTransform>();
}

Object* ArrowManager::Child(const char* name) const {
    engine::Transform* t = transform().Find(name);
    return t ? &t->object() : nullptr;
}

void ArrowManager::SignupPlayer(IBody* body, int index) {
    if (!body || index < 0) return;
    for (const SignedUp& e : arrowMap)
        if (e.body.Get() == body) {
            engine::Log::Warn(kTag, "bot " + std::to_string(index) + " signed up twice; its first arrow stays");
            return;
        }
    const std::string n = std::to_string(index + 1);
    SignedUp entry;
    entry.body = body;
    entry.info.arrow = Child((std::string(names::kBotArrowPrefix) + n).c_str());
    entry.info.icon = Child((std::string(names::kBotArrowIconPrefix) + n).c_str());
    arrowMap.push_back(std::move(entry));
}

void ArrowManager::StartUpdate() {
    if (state == 0) state = 1;
}

void ArrowManager::StopBlinkTowerArrow() {
    if (GameModel(mode).IsNeedTower()) {
        if (Object* a = TowerArrow.Get()) a->SetActive(true);
        if (Object* i = TowerIcon.Get()) i->SetActive(true);
    }
    isBlink = false;
}

// --- geometry ------------------------------------------------------------------------------------

ArrowManager::EdgePlace ArrowManager::ClampToEdge(Vector2 u, Vector2 arrowSize, Vector2 canvasSize) {
    const float aw = arrowSize.x, ah = arrowSize.y, cw = canvasSize.x, ch = canvasSize.y;
    EdgePlace out;
    out.position = u;
    if (u.x > cw / 2 - aw / 2) {
        out.position.x = cw / 2 - aw / 2;
        out.baseAngle = 90.0f;
        out.side = Side::Right;
    } else if (u.x < aw / 2 - cw / 2) {
        out.position.x = aw / 2 - cw / 2;
        out.baseAngle = -90.0f;
        out.side = Side::Left;
    }
    if (u.y < ah / 2 - ch / 2) {
        out.position.y = ah / 2 - ch / 2;
        out.baseAngle = 0.0f;
        out.side = Side::Bottom;
    } else if (u.y > ch / 2 - ah / 2) {
        out.position.y = ch / 2 - ah / 2;
        out.baseAngle = 180.0f;
        out.side = Side::Top;
    }
    return out;
}

float ArrowManager::SignedAngle(Vector2 from, Vector2 to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return 0.0f;
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * engine::Mathf::Rad2Deg;
    const float cross = from.x * to.y - from.y * to.x;
    return cross > 0.0f ? angle : -angle;
}

/// The match camera and the canvas as one frame's arrows see them. Each arrow asks where its
/// target lands and whether it is seen; nothing the arrows move is the camera or the canvas, so
/// one frame's answers all come from one taking of the camera's view.
struct ArrowManager::View {
    bool hasCamera = false;
    Vector3 position{0.0f};
    Vector3 forward{0.0f};
    engine::CameraView camera;
    Vector2 screen{1.0f};  ///< the window's size, at least one pixel each way
    Vector2 canvas{0.0f};  ///< the canvas rectangle's size

    Vector2 ScreenPoint(const Vector3& p) const {
        if (!hasCamera) return Vector2(0.0f);
        const Vector3 d = p - position;
        Vector3 q = p;
        // A point beside or behind the camera would project mirrored through the centre: put it
        // just in front of the camera plane instead, so the arrow points the way the target
        // really lies.
        if (glm::dot(forward, engine::Math3::Normalized(d)) <= 0.0f) q = position + d - forward * (1.01f * glm::dot(forward, d));
        const Vector3 s = camera.ViewportToScreenPoint(camera.WorldToViewportPoint(q));
        return Vector2(s.x, s.y);
    }

    bool InView(const Vector3& p) const {
        if (!hasCamera) return false;
        if (glm::dot(forward, engine::Math3::Normalized(p - position)) <= 0.0f) return false;
        const Vector3 v = camera.WorldToViewportPoint(p);
        return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    }

    /// The canvas point of a world point. The canvas covers the window as the match camera does:
    /// a screen point's share of the window is its share of the canvas, measured from the
    /// canvas centre.
    Vector2 CanvasPoint(const Vector3& p) const {
        const Vector2 s = ScreenPoint(p);
        return Vector2((s.x / screen.x - 0.5f) * canvas.x, (s.y / screen.y - 0.5f) * canvas.y);
    }
};

ArrowManager::View ArrowManager::TakeView() const {
    View view;
    view.canvas = CanvasSize();
    view.screen = Vector2(static_cast<float>(std::max(1, engine::Screen::width())),
                          static_cast<float>(std::max(1, engine::Screen::height())));
    const engine::Camera* camera = cameras->Current();
    if (!camera) return view;
    view.hasCamera = true;
    view.position = camera->transform().position();
    view.forward = camera->transform().forward();
    view.camera = camera->view();
    return view;
}

Vector2 ArrowManager::GetTargetScreenPos(const Vector3& p) const { return TakeView().ScreenPoint(p); }

bool ArrowManager::IsPointInView(const Vector3& p) const { return TakeView().InView(p); }

Vector2 ArrowManager::CanvasSize() const {
    const engine::ui::RectTransform* rt = canvasRect_.Get();
    if (!rt) return Vector2(0.0f);
    const engine::ui::Rect r = rt->rect();
    return Vector2(r.width, r.height);
}

// --- each frame ----------------------------------------------------------------------------------

void ArrowManager::HideAll() {
    for (const SignedUp& e : arrowMap) {
        SetAlpha(e.info.arrow.Get(), 0.0f);
        SetAlpha(e.info.icon.Get(), 0.0f);
    }
    if (GameModel(mode).IsNeedTower()) {
        SetAlpha(TowerArrow.Get(), 0.0f);
        SetAlpha(TowerIcon.Get(), 0.0f);
    }
}

void ArrowManager::Update() {
    if (state == 0 || !matchLinks.round().playing()) {
        HideAll();
        return;
    }
    const View view = TakeView();
    for (const SignedUp& e : arrowMap) {
        const IBody* body = e.body.Get();
        Object* arrow = e.info.arrow.Get();
        Object* icon = e.info.icon.Get();
        if (!body || !arrow || !icon) continue;
        const Object* root = body->RoleObject();
        const PlayerInfo* info = root ? root->GetComponent<PlayerInfo>() : nullptr;
        if (!info || info->Life() > 0) {
            UpdateArrowPosition(view, body->transform().position(), *arrow, *icon, *body);
        } else {
            SetAlpha(arrow, 0.0f);
            SetAlpha(icon, 0.0f);
        }
    }
    UpdateTowerPosition(view);
}

void ArrowManager::UpdateArrowPosition(const View& view, const Vector3& p, Object& arrow, Object& icon,
                                       const IBody& body) {
    const Vector2 u = view.CanvasPoint(p);
    EdgePlace place;
    place.position = u;
    // A bot lying down or manning the tower needs no pointer: the tower arrow shows the gunner.
    if (view.InView(p) || !body.IsStoodUp() || body.isOnTower) {
        SetAlpha(&arrow, 0.0f);
        SetAlpha(&icon, 0.0f);
    } else {
        SetAlpha(&arrow, 1.0f);
        SetAlpha(&icon, 1.0f);
        place = ClampToEdge(u, RectSize(arrow), view.canvas);
    }
    SetCanvasPosition(arrow, place.position);
    SetRoll(arrow, place.baseAngle + SignedAngle(place.position, u));
    const Vector2 away = Unit(place.position - u);
    SetCanvasPosition(icon, place.position + away * kIconGap);
}

void ArrowManager::UpdateTowerPosition(const View& view) {
    Object* arrow = TowerArrow.Get();
    Object* icon = TowerIcon.Get();
    if (!GameModel(mode).IsNeedTower() || PlayerOnTower()) {
        if (arrow) arrow->SetActive(false);
        if (icon) icon->SetActive(false);
        return;
    }
    const TowerController* tower = Tower();
    const bool held = tower && tower->getHoldPlayer();
    const TowerGearController* pads = TowerGearController::instance.Get();
    // The tower may have been shown after the arrows started (it stands only in tower modes).
    if (held && !Battery) Battery = Object::Find(names::kCannonBatteryPao);
    Object* target = held ? Battery.Get() : (pads ? pads->GetOpenTowerGear() : nullptr);
    towerModelTarget = target;
    if (!target || !arrow || !icon) return;

    // The target's mesh tells where it is and whether any of it is seen; a target without one
    // counts as the point it stands at.
    Vector3 p = target->transform().position();
    bool inView = false;
    const auto* filter = target->GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (mesh && !mesh->vertices.empty()) {
        p = target->transform().TransformPoint(mesh->bounds.center);
        for (const Vector3& v : mesh->vertices)
            if (view.InView(target->transform().TransformPoint(v))) {
                inView = true;
                break;
            }
    } else {
        inView = view.InView(p);
    }

    const Vector2 u = view.CanvasPoint(p);
    const Vector2 a = RectSize(*arrow);
    const Vector2 c = view.canvas;
    Object* holdIcon = nullptr;
    if (engine::Transform* t = icon->transform().Find(names::kTowerHoldIcon)) holdIcon = &t->object();
    EdgePlace place;
    place.position = u;
    if (inView) {
        SetAlpha(arrow, 0.0f);
        SetAlpha(icon, 0.0f);
        SetAlpha(holdIcon, 0.0f);
    } else {
        SetAlpha(arrow, 1.0f);
        SetAlpha(icon, 1.0f);
        place = ClampToEdge(u, a, c);
    }
    const Vector2 at = place.position;
    arrow->transform().SetLocalPosition(Vector3(at.x, at.y, 0.0f));

    // The icon runs along the edge beside the arrow, kept clear of the corners.
    const Vector2 i = RectSize(*icon);
    const auto clamp = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
    const float alongX = clamp(at.x, -c.x / 2 + i.x / 2 + a.x, c.x / 2 - i.x / 2 - a.x);
    const float alongY = clamp(at.y, -c.y / 2 + i.y / 2 + a.y, c.y / 2 - i.y / 2 - a.y);
    switch (place.side) {
        case Side::Top: SetCanvasPosition(*icon, Vector2(alongX, c.y / 2 - i.y / 2 - a.y)); break;
        case Side::Bottom: SetCanvasPosition(*icon, Vector2(alongX, -c.y / 2 + i.y / 2 + a.y)); break;
        case Side::Left: SetCanvasPosition(*icon, Vector2(-c.x / 2 + i.x / 2 + a.x, alongY)); break;
        case Side::Right: SetCanvasPosition(*icon, Vector2(c.x / 2 - i.x / 2 - a.x, alongY)); break;
        case Side::None: break;
    }
    SetRoll(*arrow, place.baseAngle + SignedAngle(at, u));

    // Red while someone mans the tower, with a bot gunner's face; blue while it is free.
    if (held) {
        SetSprite(icon, PrefabTemplates::RedTowerTip);
        SetSprite(arrow, PrefabTemplates::RedArrow);
        const Object* gunner = tower->getHoldPlayer();
        const int skin = gunner && !tower->getIsMainPlayer() ? TowerMatch::Of(towerMatch).GunnerSkin(*gunner) : -1;
        if (skin >= 0) {
            SetAlpha(holdIcon, Alpha(icon));
            SetSprite(holdIcon, PrefabTemplates::GetPlayerIcon(skin + 1));
        } else {
            SetAlpha(holdIcon, 0.0f);
        }
    } else {
        SetAlpha(holdIcon, 0.0f);
        SetSprite(icon, PrefabTemplates::BlueTowerTip);
        SetSprite(arrow, PrefabTemplates::BlueArrow);
    }
}

}  // namespace tumble
