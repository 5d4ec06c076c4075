/*
 * Keeps the ball count shared by all body kinds and passes match links and effect switches on to
 * the ragdoll and animators. Each count change goes through AddBulletCount, which rejects repeated
 * catch ids, caps the total, then calls the virtual hooks so a kind can react to the new count.
 */
#include "characters/IBody.h"

#include <algorithm>

#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

namespace tumble {

IBody::~IBody() = default;

void IBody::HandMatch(const MatchLinks& links) {
    matchLinks = links;
    if (Ragdoll* rag = GetComponentInChildren<Ragdoll>(true)) rag->TakeHitRules(links);
}

void IBody::setSpeedTip(const std::string& /*txt*/) {}
void IBody::setSpeedAddition(engine::Component* /*pickUp*/, float /*changeSpeed*/) {}
void IBody::setSpeedAddition(float /*speed*/) {}
void IBody::resetSpeedAddition() {}
float IBody::getSpeedAddition() { return 0.0f; }
void IBody::AddCoin(int /*num*/) {}
void IBody::CheckLift() {}

// Null when no parent carries a PlayerInfo, so callers must check.
engine::Object* IBody::RoleObject() const {
    PlayerInfo* info = GetComponentInParent<PlayerInfo>();
    return info ? &info->object() : nullptr;
}

void IBody::InitBulletCount() {
    // A positive add leaves buffBulletCount alone, so the loop bound holds; item id -1 keeps these
    // balls out of bulletBag.
    for (int i = 0; i < buffBulletCount; ++i) AddBulletCount(1, NextCatchId(), -1);
}

bool IBody::AddBulletCount(int num, int catchId, int itemId) {
    if (catchId != 0) {
        // A magic box touched twice in one contact must give one ball only.
        if (std::find(CatchMap.begin(), CatchMap.end(), catchId) != CatchMap.end()) return false;
        CatchMap.push_back(catchId);
    }
    // Runs before the cap below, which shrinks with it: with maxBulletCount 1, buffBulletCount 2
    // and 3 balls, spending one gives a cap of 2 and a count of 2.
    if (num < 0 && buffBulletCount > 0) {
        buffBulletCount -= 1;
        OnBuffBallSpent();
    }
    bulletCount_ = std::min(buffBulletCount + maxBulletCount, bulletCount_ + num);
    if (num > 0) {
        if (IsBallDebug() && itemId >= 1000 && itemId <= 9999) bulletBag.push_back(itemId);
        CheckLift();
    } else if (IsBallDebug() && !bulletBag.empty()) {
        // Oldest id leaves first.
        bulletBag.erase(bulletBag.begin());
    }
    OnBulletCountChanged();
    return true;
}

void IBody::SetBodyEffect(bool isShow) {
    if (auto* a = bodyAnim.Get()) a->SetBool("isshow", isShow);
    if (auto* a = headAnim.Get()) a->SetBool("isshow", isShow);
}

void IBody::ShowVertigo() {
    if (Ragdoll* r = ragdoll.Get())
        if (engine::Object* v = r->Vertigo.Get()) v->SetActive(true);
}

void IBody::HideVertigo() {
    if (Ragdoll* r = ragdoll.Get())
        if (engine::Object* v = r->Vertigo.Get()) v->SetActive(false);
}

}  // namespace tumble
