#include "ai/AIBody.h"

#include <algorithm>

#include "ai/AIBodyController.h"
#include "ai/AIRole.h"
#include "core/ClassStatics.h"

namespace tumble {

std::vector<engine::Handle<AIBody>> AIBody::all;
engine::Handle<AIBody> AIBody::instance;
static const ClassStatics::Registrar kStaticsAIBody{"AIBody", &AIBody::ResetStatics};

void AIBody::ResetStatics() {
    all.clear();
    instance.Reset();
}

AbstractBodyController* AIBody::Controller() const { return controls.Get(); }

void AIBody::Awake() {}
void AIBody::OnEnable() {
    all.emplace_back(this);
    instance = this;
}
void AIBody::OnDisable() {
    std::erase_if(all, [this](const engine::Handle<AIBody>& h) { return !h || h.Get() == this; });
}
void AIBody::Start() {}
void AIBody::FixedUpdate() {}
void AIBody::LateUpdate() {}
void AIBody::Initialize() {}
void AIBody::SpawnAt(const engine::Vector3& /*pos*/) {}
void AIBody::SpawnAtCurrPos(const engine::Vector3& /*pos*/) {}
void AIBody::InitNpcLevelMadel() {}
void AIBody::InitBullets() {}
void AIBody::recordMass() {}
void AIBody::ThrowCatch() {}
void AIBody::setIsLayDownAnimation(bool on) { _isLayDownAnimation = on; }
void AIBody::deadPlayer() {}
void AIBody::setSpeedTip(const std::string& /*txt*/) {}
void AIBody::setSpeedAddition(SpeedItem* /*speedItem*/) {}
void AIBody::resetSpeedAddition() {}
float AIBody::getSpeedAddition() { return 0.0f; }
void AIBody::AddCoin(int /*num*/) {}
void AIBody::CheckLift() {}
void AIBody::KnockBack(const engine::Vector3& /*d*/) {}
void AIBody::DropHeldBall() {}
void AIBody::ReleaseHands() {}
void AIBody::CaptureBy(const engine::Collision& /*contactWithBall*/) {}
engine::Object* AIBody::RoleObject() const { return IBody::RoleObject(); }

}  // namespace tumble
