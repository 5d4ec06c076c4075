#include "arena/TowerController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "arena/GearPositionController.h"
#include "arena/TowerAim.h"
#include "arena/TowerGearController.h"
#include "arena/TowerGearSliderController.h"
#include "arena/TowerMatch.h"
#include "characters/AbstractBodyController.h"
#include "characters/IBody.h"
#include "characters/RagdollBody.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/Extensions.h"
#include "core/LanguageAutoSet.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/TextMesh.h"
#include "records/RoundPlayerDataInfo.h"
#include "records/StatisticalDataManager.h"

namespace tumble {

engine::Handle<TowerController> TowerController::instance;
static const ClassStatics::Registrar kStaticsTowerController{"TowerController", [] {
    TowerController::instance.Reset();
}};

using engine::Vector3;

namespace {

constexpr const char* kTag = "TowerController";
constexpr int kBuffTowerControlTime = 18;
constexpr int kSoundFire = 24;
constexpr float kLeaveDelay = 1.0f;       ///< s from the time-up to the fling
constexpr float kCameraReturn = 4.0f;     ///< s from the time-up to the player's own camera
constexpr float kFlingForce = 500000.0f;  ///< the fling's strength, applied as a plain force
constexpr float kFlingLift = 20.0f;       ///< the fling's centre lies this far below its point
constexpr float kFlingSpeedCap = 40.0f;   ///< m/s, the most the fling gives the body root in its step
constexpr float kSmokeSlow = 5.0f, kSmokeFast = 10.0f;

IBody* BodyOf(engine::Object* root) { return root ? root->GetComponentInChildren<IBody>(true) : nullptr; }

}  // namespace

void TowerController::Awake() {
    instance = this;
    if (engine::Transform* t = transform().Find(names::kTowerPlayerPos)) playerPos = &t->object();
    if (engine::Transform* t = transform().Find(names::kTowerCannonParent)) {
        if (engine::Transform* cam = t->Find(names::kTowerCamera)) TowerCamera = &cam->object();
        if (engine::Transform* high = t->Find(names::kHighTowerCamera)) HighTowerCamera = &high->object();
    }
    RegisterInvokable("OpenFire", [this] { OpenFire(); });
}

void TowerController::Start() {
    // The smoke's particles are made only for a tower that takes part in the match (making a
    // particle system draws from the shared random numbers).
    if (!smoke)
        if (engine::Transform* at = transform().Find(names::kTowerSmoke)) {
            auto* puffs = at->object().AddComponent<engine::ParticleSystem>();
            puffs->playOnAwake = false;
            puffs->loop = true;
            puffs->startColor = engine::Color(0.35f, 0.35f, 0.35f, 0.8f);
            puffs->startSpeed = {1.0f, 2.0f};
            puffs->startSize = {0.4f, 0.8f};
            smoke = puffs;
        }
    if (engine::Transform* t = transform().Find(names::kTowerCannonParent)) cannonparent = &t->object();
    if (engine::Object* high = HighTowerCamera.Get()) {
        HighTowerCameraPos = high->transform().position();
        HighTowerCameraRotation = high->transform().rotation();
    }
}

NewProjectorController* TowerController::Projector() const {
    engine::Transform* marker = transform().Find(names::kTowerProjector);
    return marker ? marker->object().GetComponent<NewProjectorController>() : nullptr;
}

void TowerController::Update() {
    towerAngel = transform().eulerAngles().y;
    // The turning part faces the aim marker (our barrel model points along the part's +z).
    if (engine::Object* part = cannonparent.Get()) {
        const engine::Object* barrel = cannon ? cannon.Get() : part;
        const NewProjectorController* marker = Projector();
        if (marker) {
            Vector3 to = marker->transform().position() - barrel->transform().position();
            to.y = 0.0f;
            if (engine::Math3::SqrMagnitude(to) > 1e-10f) {
                const Vector3 e = engine::Math3::EulerAngles(engine::Math3::LookRotation(to));
                part->transform().SetEulerAngles(Vector3(0.0f, e.y, 0.0f));
            }
        }
    }
    if (!isCountDown) return;
    currentTime -= engine::Time::deltaTime();
    const float r = allTime > 0.0f ? currentTime / allTime : 0.0f;
    if (engine::ParticleSystem* s = smoke.Get(); s && r < 2.0f / 3.0f) {
        if (!s->isPlaying()) s->Play();
        s->rateOverTime = r < 1.0f / 3.0f ? kSmokeFast : kSmokeSlow;
    }
    currentTime = std::max(0.0f, currentTime);
    if (engine::Object* text = SliderTime.Get())
        if (auto* mesh = text->GetComponent<engine::TextMesh>())
            mesh->text = std::to_string(static_cast<int>(std::ceil(currentTime))) + LanguageAutoSet::GetLang(10006, "秒");
    if (engine::Object* gauge = NewTowerSlider.Get())
        if (auto* slider = gauge->GetComponent<tumble::NewTowerSlider>())
            slider->SetPercent(allTime > 0.0f ? currentTime / allTime : 0.0f);
    CheckTime();
}

void TowerController::StartCountDown() {
    isCountDown = true;
    if (engine::Object* gauge = NewTowerSlider.Get()) gauge->SetActive(true);
}

void TowerController::ResetHitTimes() {
    currentTime = allTime;
    if (engine::ParticleSystem* s = smoke.Get()) s->Stop();
}

float TowerController::CostTime() {
    currentTime -= costTime;
    return currentTime;
}

void TowerController::CheckTime() {
    // Only a running hold times out: once it has ended the count-down is off, so the end's
    // statistics, tip and delayed steps happen once.
    if (!isCountDown || currentTime >= std::numeric_limits<float>::denorm_min()) return;
    engine::Log::Info(kTag, "冒烟停！！！");
    if (engine::ParticleSystem* s = smoke.Get()) s->Stop();
    if (engine::Object* gauge = NewTowerSlider.Get()) gauge->SetActive(false);
    isCountDown = false;
    GetDownHoldPlayer(true);
    canLogin = true;
}

void TowerController::setNewHoldPlayer(engine::Object* player, engine::Object* self, bool main,
                                       const std::function<void(engine::Transform&)>& resetPlayerPos) {
    TowerMatch& match = TowerMatch::Of(towerMatch);
    if (!holdPlayer) {
        canLogin = false;
        StartCountDown();
        holdPlayer = player;
        selfPlayer = self;
        isMain = main;
        IBody* body = BodyOf(self);
        const auto* ragdoll = dynamic_cast<RagdollBody*>(body);
        const AbstractBodyController* controls = ragdoll ? ragdoll->Controller() : nullptr;
        NewProjectorController* marker = Projector();
        if (main) {
            if (body) {
                body->TryConsumeBuff(kBuffTowerControlTime, false);
                body->isOnTower = true;
            }
            allTime = baseAllTime + (controls ? controls->buffTowerTime : 0.0f);
            match.SetFireType(2);
            match.TowerViewOn(*this);
            if (marker) marker->resetInitPostion();
            if (engine::Projector* p = rojector.Get(); p && PrefabTemplates::BlueShadowProjector)
                p->material = PrefabTemplates::BlueShadowProjector;
            canFire = false;
            Invoke("OpenFire", 1.0f);
            holdShots_ = 0;
            match.TowerShells(holdShots_);
            loginTime = engine::Time::realtimeAsDouble();
            AddStatistic("towercount", 1);
            if (RoundPlayerDataInfo* round = match.RoundCounters()) ++round->besttowercount;
            RaiseMissionCounter(MissionCounter::OccupyTowerCount,
                                MissionCounterTotal(MissionCounter::OccupyTowerCount) + 1);
        } else {
            if (body) body->isOnTower = true;
            allTime = baseAllTime + (controls ? controls->buffTowerTime : 0.0f);
            if (engine::Projector* p = rojector.Get(); p && PrefabTemplates::RedShadowProjector)
                p->material = PrefabTemplates::RedShadowProjector;
            AIFire();
        }
        if (resetPlayerPos) {
            engine::Transform* at = transform().Find(names::kTowerModelPos);
            resetPlayerPos(at ? *at : transform());
        }
        CheckHoldPlayerIcon();
    }
    ResetHitTimes();
    if (engine::Projector* p = rojector.Get()) p->object().SetActive(true);
}

void TowerController::GetDownHoldPlayer(bool /*isInitiative*/) {
    if (!holdPlayer || leaving_) return;
    TowerMatch& match = TowerMatch::Of(towerMatch);
    const int map = match.MapNumber();
    if (map >= 1 && map <= static_cast<int>(mapList.size()))
        if (engine::Object* root = mapList[map - 1].Get())
            if (auto* gears = root->GetComponent<GearPositionController>()) gears->isOpenSlider = false;
    IBody* body = BodyOf(selfPlayer.Get());
    if (isMain) {
        AddStatistic("towerdown", 1);
        const int s = static_cast<int>(std::ceil(engine::Time::realtimeAsDouble() - loginTime));
        AddStatistic("towertime", s);
        if (RoundPlayerDataInfo* round = match.RoundCounters()) round->besttowertime += s;
        if (body) {
            body->CheckCanConceal(kBuffTowerControlTime, false);
            body->setIsLift(false);
        }
        match.Tip(LanguageAutoSet::GetLang(10005, "使用时间到了无法继续使用炮台"), 5.0f);
        match.TowerHighView(*this);
        // The gunner's panel goes with the hold: its hint and shell count stood over the body
        // lying on the arena, with no stick or buttons, until the camera came back.
        match.TowerControlPanel(false);
        match.TowerBulletPanel(false);
        leaving_ = true;
        StartCoroutine(CameraReturns());
        StartCoroutine(PlayerLeaves());
        return;
    }
    if (body) {
        body->setIsLift(false);
        body->isOnTower = false;
    }
    canLogin = true;
    if (auto* ragdoll = dynamic_cast<RagdollBody*>(body)) ragdoll->disappearSelf(false);
    if (body) match.RespawnBot(*body);
    clearHoldPlayer();
}

engine::Routine TowerController::CameraReturns() {
    co_await engine::WaitForSeconds(kCameraReturn);
    // A player who has mounted again meanwhile keeps the gunner's view: the return would have
    // shown the arena with the gunner's panel up and the round played on as if nobody held the
    // tower, until the new hold ran out.
    if (holdPlayer && isMain) co_return;
    if (TowerMatch::Of(towerMatch).RoundState() != RoundState::GameOver) TowerMatch::Of(towerMatch).CameraBack();
}

engine::Routine TowerController::PlayerLeaves() {
    co_await engine::WaitForSeconds(kLeaveDelay);
    leaving_ = false;
    TowerMatch& match = TowerMatch::Of(towerMatch);
    if (IBody* body = BodyOf(selfPlayer.Get())) {
        body->isGetDownTower = true;
        body->isOnTower = false;
        body->state = IBody::RoleState::Idle;
        const engine::Object* cam = TowerCamera.Get();
        if (auto* ragdoll = dynamic_cast<RagdollBody*>(body)) {
            ragdoll->disappearSelf(false);
            if (cam) ragdoll->SetPosition(cam->transform().position());
            if (AbstractBodyController* controls = ragdoll->Controller()) controls->walkSpeed = 0.0f;
        } else if (cam) {
            body->transform().SetPosition(cam->transform().position());
        }
        FlingOff(body->object());
    }
    match.SetPlayerInputAllowed(true);
    match.SetFireType(1);
    clearHoldPlayer();
    canFire = false;
    canLogin = true;
    match.TowerControlPanel(false);
}

// The fling off the tower: an explosion centred on the body root's up vector as a world point,
// which is just above the arena's centre (the arena stands on the origin), lowered by the lift,
// so the body flies outward from the tower and up. The force is worked out here and goes through
// the guarded force call like every other push on a body.
void TowerController::FlingOff(engine::Object& root) {
    engine::Rigidbody* rb = root.GetComponent<engine::Rigidbody>();
    if (!rb) return;
    const Vector3 at = root.transform().position();
    const Vector3 centre = root.transform().up() - Vector3(0.0f, kFlingLift, 0.0f);
    const Vector3 d = at - centre;
    const float len = engine::Math3::Magnitude(d);
    if (len < 1e-5f) return;
    // The full strength in one step would give our light body root a speed of over 1000 m/s and
    // throw the body some 60 m up and 40 m out, off the arena to its death, with its dashed line
    // to the tower following it into the sky. The push stops at the speed that throws the body
    // clear of the tower onto the floor beside it.
    float force = kFlingForce;
    const float mass = rb->mass();
    if (mass > 0.0f) force = std::min(force, kFlingSpeedCap * mass / engine::Time::fixedDeltaTime());
    Extensions::SafeAddForce(*rb, d * (force / len), engine::ForceMode::Force);
}

void TowerController::clearHoldPlayer() {
    isMain = false;
    if (engine::Object* copy = holdPlayer.Get()) engine::Object::Destroy(copy);
    holdPlayer.Reset();
    selfPlayer.Reset();
    CheckHoldPlayerIcon();
    if (TowerGearController* pads = TowerGearController::instance.Get()) pads->RandomGear();
    TowerMatch::Of(towerMatch).TowerBulletPanel(false);
}

void TowerController::CheckHoldPlayerIcon() {
    engine::MeshRenderer* icon = holdPlayerIcon.Get();
    if (!icon) return;
    engine::Object* self = selfPlayer.Get();
    const bool bot = holdPlayer && self && !isMain;
    icon->object().SetActive(bot);
    if (bot)
        if (auto m = PrefabTemplates::GetHoldPlayerMaterial(TowerMatch::Of(towerMatch).BotSkin(*self)))
            icon->SetSharedMaterial(m);
}

void TowerController::MainPlayerFire() {
    if (!canFire) return;
    engine::Log::Info(kTag, "fire = " + name());
    engine::Object* gunner = selfPlayer.Get();
    if (!gunner || !isMain) return;
    int itemId = -1;
    if (TowerMatch::Of(towerMatch).BallDebug())
        if (const IBody* body = BodyOf(gunner); body && !body->bulletBag.empty()) itemId = body->bulletBag.front();
    ++shots_;
    TowerMatch::Of(towerMatch).TowerShells(++holdShots_);
    if (fireShot) fireShot(*this, gunner, false, itemId);
    AddStatistic("throwandfirecount", 1);
    if (RoundPlayerDataInfo* round = TowerMatch::Of(towerMatch).RoundCounters()) ++round->bestthrowandfirecount;
    if (AudioController* audio = AudioController::instance.Get()) {
        IBody* body = BodyOf(gunner);
        audio->PlayAudioAtGameScene(kSoundFire, body ? &body->object() : gunner);
    }
}

void TowerController::AIFire() {
    if (!holdPlayer || isMain) return;
    if (NewProjectorController* marker = Projector()) marker->NPCFire(selfPlayer.Get());
}

}  // namespace tumble
