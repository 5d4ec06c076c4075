// The player body's buff operations. They live with the buff classes because the body's buffs
// are made of those classes; the body itself sits below them and only declares the operations.
#include "characters/Body.h"

#include <string>
#include <utility>

#include "arena/BodyBuffController.h"
#include "arena/BodyBuffFactory.h"
#include "arena/IBuff.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "records/MatchSetup.h"

namespace tumble {

BodyBuffController* Body::GetBuff(int type, bool isContinued) const {
    for (const engine::Handle<BodyBuffController>& h : buffList) {
        BodyBuffController* c = h.Get();
        if (!c || !c->IsLive()) continue;
        if (c->buff->info.type == type && c->isContinued == isContinued) return c;
    }
    return nullptr;
}

bool Body::TryConsumeBuff(int type, bool isContinued) {
    BodyBuffController* c = GetBuff(type, isContinued);
    if (!c) return false;
    c->BuffConsume();
    return true;
}

bool Body::CheckCanConceal(int type, bool isContinued) {
    BodyBuffController* c = GetBuff(type, isContinued);
    return c && c->BuffCheckCanConceal();
}

void Body::AddBuff(const BuffDataInfo& row) {
    std::unique_ptr<IBuff> buff = BodyBuffFactory::GetInstance().CreateBuff(row.type);
    if (!buff) {
        // The table leaves such rows out; a row set by other means gets the same answer.
        engine::Log::Error("Body", "buff type " + std::to_string(row.type) + " has no buff; not applied");
        return;
    }
    buff->info = row.Clone();
    buff->LoadBody(this);
    auto* controller = object().AddComponent<BodyBuffController>();
    IBuff* started = buff.get();
    controller->buff = std::move(buff);
    started->Invoke();
    buffList.emplace_back(controller);
}

// The bought buffs serve one spawn: taken out of the setup before they are applied, whatever
// applying them does.
void Body::CheckCapsuleStationBuff() {
    if (!matchSetup || !matchSetup->capsuleBuff) return;
    const BuffDataInfo row = *matchSetup->capsuleBuff;
    matchSetup->capsuleBuff.reset();
    AddBuff(row);
}

void Body::CheckBuffs() {
    if (!matchSetup) return;
    const auto bought = std::exchange(matchSetup->slotBuffs, {});
    for (const auto& [reel, row] : bought) {
        engine::Log::Info("Body", "info.type =  " + std::to_string(row.type));
        AddBuff(row);
    }
}

}  // namespace tumble
