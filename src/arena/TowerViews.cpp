/*
 * Places the tower and drives what is drawn around it: the pulsing ring, the life pips and a
 * missile on its parabola. At start the tower takes its pose from the registered position
 * controller and gives its aim marker a control area. After that the ring and the pips poll the
 * tower each frame and change nothing on it, while the missile follows a path fixed at its own
 * start.
 */
#include "arena/TowerViews.h"

#include <cmath>
#include <string>

#include "arena/TowerAim.h"
#include "arena/TowerController.h"
#include "arena/TowerMatch.h"
#include "characters/IBody.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace tumble {

engine::Handle<TowerPositionController> TowerPositionController::instance;
static const ClassStatics::Registrar kStaticsTowerPositionController{"TowerPositionController", [] {
    TowerPositionController::instance.Reset();
}};

using engine::Vector3;

namespace {
constexpr int kTowerPoint = 3;  ///< the fourth child
constexpr int kControlArea = 4;
constexpr float kPulseHalf = 1.0f;  ///< s from one scale to the other
constexpr int kPlayerBallsForRing = 2;
}  // namespace

// The answer is the same on each call: the fourth child and area number 4. With fewer than four
// children posTF stays empty, and TowPosition then keeps its own pose but still looks up the area.
RandomPositionInfo TowerPositionController::RandomTowerPosition() const {
    RandomPositionInfo info;
    if (transform().childCount() > kTowerPoint) info.posTF = &transform().GetChild(kTowerPoint)->object();
    info.rand = kControlArea;
    return info;
}

void TowPosition::Start() {
    const TowerPositionController* points = TowerPositionController::instance.Get();
    if (!points) return;
    const RandomPositionInfo info = points->RandomTowerPosition();
    if (const engine::Object* at = info.posTF.Get())
        transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
    if (engine::Transform* marker = transform().Find(names::kTowerProjector))
        projector = marker->object().GetComponent<NewProjectorController>();
    if (NewProjectorController* p = projector.Get()) {
        engine::Object* area = engine::Object::Find(names::kTowerControlAreaPrefix + std::to_string(info.rand));
        p->setControlArea(area);
    }
}

void TowerEffect::Start() {
    if (!render) render = GetComponent<engine::MeshRenderer>();
    transform().SetLocalScale(minScale);
}

void TowerEffect::Update() {
    phase_ = std::fmod(phase_ + engine::Time::deltaTime(), 2.0f * kPulseHalf);
    // A triangle wave over two seconds: phase 0.5 gives t = 0.5 on the way up, phase 1.5 gives 2 -
    // 1.5 = 0.5 on the way down.
    const float t = phase_ < kPulseHalf ? phase_ / kPulseHalf : 2.0f - phase_ / kPulseHalf;
    transform().SetLocalScale(minScale + (maxScale - minScale) * t);

    TowerMatch& match = TowerMatch::Of(towerMatch);
    // The pulse above runs on regardless; without a tower the renderer keeps its last state.
    if (!match.HasTower()) return;
    const TowerController* tower = TowerController::instance.Get();
    int balls = 0;
    for (engine::Object* root : match.Characters())
        if (const IBody* body = root ? root->GetComponentInChildren<IBody>(true) : nullptr; body && body->IsPlayerBody())
            balls = body->bulletCount();
    // The ring needs a free, mountable tower and at least three balls on the player; with no
    // player body balls stays 0 and the ring is hidden.
    const bool show = tower && !tower->getHoldPlayer() && tower->canLogin && balls > kPlayerBallsForRing;
    if (engine::MeshRenderer* r = render.Get()) r->SetEnabled(show);
}

void TowerLifeController::Start() {
    const TowerController* tower = tc.Get();
    if (!tower) return;
    totalLife = tower->hitTimes;
    // Integer half, so pips run from +x to -x half a unit apart: four hits give a = 2 and x = 1,
    // 0.5, 0, -0.5.
    const int a = tower->hitTimes / 2;
    for (int i = 0; i < totalLife; ++i) {
        engine::Object* pip = engine::Assets::Instantiate(names::kTowerLifeTemplate, &transform());
        if (!pip) {
            pip = engine::Object::Create("towerlife", &transform());
            engine::Object::Create("lit", &pip->transform());
        }
        pip->transform().SetLocalPosition(Vector3(static_cast<float>(a - i) * 0.5f, 0.0f, 0.0f));
        lifeList.emplace_back(pip);
    }
}

void TowerLifeController::Update() {
    const TowerController* tower = tc.Get();
    const bool manned = tower && tower->getHoldPlayer();
    for (size_t i = 0; i < lifeList.size(); ++i) {
        engine::Object* pip = lifeList[i].Get();
        if (!pip) continue;
        pip->SetActive(manned);
        if (manned && pip->transform().childCount() > 0)
            pip->transform().GetChild(0)->object().SetActive(static_cast<int>(i) < tower->hitTimes);
    }
}

void Missile::Start() {
    // The target's place is read once, so a target that moves later is not followed. Without a
    // target the path starts and ends here.
    const Vector3 to = target ? target->transform().position() : transform().position();
    path = ParabolaPath(transform().position(), to, height, gravity);
    path.isClampStartEnd = true;
    const Vector3 ahead = path.GetPosition(path.time() + engine::Time::deltaTime());
    if (!engine::Math3::Equal(ahead, transform().position())) transform().LookAt(ahead);
}

void Missile::Update() {
    path.setTime(path.time() + engine::Time::deltaTime());
    const Vector3 at = path.position();
    // A frame without movement adds no trail point and keeps the facing.
    if (engine::Math3::Equal(at, transform().position())) return;
    transform().SetPosition(at);
    if (engine::LineRenderer* line = GetComponent<engine::LineRenderer>()) {
        // The line must hold index + 1 points before point index is written.
        if (line->positionCount() < index + 1) line->SetPositionCount(index + 1);
        line->SetPosition(index, at);
        ++index;
    }
    const Vector3 ahead = path.GetPosition(path.time() + engine::Time::deltaTime());
    // Equal points give no direction to look along, so the last facing stays.
    if (!engine::Math3::Equal(ahead, at)) transform().LookAt(ahead);
}

}  // namespace tumble
