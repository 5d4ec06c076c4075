#include "arena/BodyBuffList.h"

#include <memory>
#include <string>
#include <utility>

#include "arena/BodyBuffController.h"
#include "arena/BodyBuffFactory.h"
#include "arena/IBuff.h"
#include "characters/Body.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "records/MatchSetup.h"

namespace tumble {

BodyBuffList& BodyBuffList::Of(Body& body) {
    if (!body.buffs) body.buffs = std::make_unique<BodyBuffList>();
    // The arena is the only maker of a body's buffs, so what the body holds is this list.
    return static_cast<BodyBuffList&>(*body.buffs);
}

const BodyBuffList* BodyBuffList::Find(const Body& body) { return static_cast<const BodyBuffList*>(body.buffs.get()); }

std::vector<engine::Handle<BodyBuffController>> BodyBuffList::ControllersOf(const Body& body) {
    const BodyBuffList* list = Find(body);
    return list ? list->controllers : std::vector<engine::Handle<BodyBuffController>>{};
}

BodyBuffController* BodyBuffList::GetBuff(int type, bool isContinued) const {
    for (const engine::Handle<BodyBuffController>& h : controllers) {
        BodyBuffController* c = h.Get();
        if (!c || !c->IsLive()) continue;
        if (c->buff->info.type == type && c->isContinued == isContinued) return c;
    }
    return nullptr;
}

bool BodyBuffList::TryConsume(int type, bool isContinued) {
    BodyBuffController* c = GetBuff(type, isContinued);
    if (!c) return false;
    c->BuffConsume();
    return true;
}

bool BodyBuffList::CheckCanConceal(int type, bool isContinued) {
    BodyBuffController* c = GetBuff(type, isContinued);
    return c && c->BuffCheckCanConceal();
}

void BodyBuffList::AddBuff(Body& body, const BuffDataInfo& row) {
    std::unique_ptr<IBuff> buff = BodyBuffFactory::GetInstance().CreateBuff(row.type);
    if (!buff) {
        // The table leaves such rows out; a row set by other means gets the same answer.
        engine::Log::Error("Body", "buff type " + std::to_string(row.type) + " has no buff; not applied");
        return;
    }
    buff->info = row.Clone();
    buff->LoadBody(&body);
    auto* controller = body.object().AddComponent<BodyBuffController>();
    IBuff* started = buff.get();
    controller->buff = std::move(buff);
    started->Invoke();
    Of(body).controllers.emplace_back(controller);
}

// The bought buffs serve one spawn: taken out of the setup before they are applied, whatever
// applying them does.
void BodyBuffList::CheckCapsuleStationBuff(Body& body) {
    if (!body.matchSetup || !body.matchSetup->capsuleBuff) return;
    const BuffDataInfo row = *body.matchSetup->capsuleBuff;
    body.matchSetup->capsuleBuff.reset();
    AddBuff(body, row);
}

void BodyBuffList::CheckBuffs(Body& body) {
    if (!body.matchSetup) return;
    const auto bought = std::exchange(body.matchSetup->slotBuffs, {});
    for (const auto& [reel, row] : bought) {
        engine::Log::Info("Body", "info.type =  " + std::to_string(row.type));
        AddBuff(body, row);
    }
}

}  // namespace tumble
