#include "arena/SpeedItem.h"

#include "arena/PropDataLoader.h"
#include "arena/PropFactory.h"
#include "characters/AbstractBodyController.h"
#include "characters/IBody.h"
#include "characters/RagdollBody.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace tumble {

namespace {

// The luck buff's tilt: helpful types with chance gainBuffPercent, harmful ones otherwise, one of
// them uniformly. None when the chosen kind has no rows (the caller then rolls by weight).
std::optional<int> LuckyRoll(engine::Random& random, float gainBuffPercent) {
    const float r = PropDataLoader::RandomBelowOne(random);
    const int kind = r < gainBuffPercent ? PropDataInfo::kHelpful : PropDataInfo::kHarmful;
    const std::vector<int> types = PropDataLoader::GetPropDataListWithActionType(kind);
    if (types.empty()) return std::nullopt;
    return types[static_cast<size_t>(random.Range(0, static_cast<int>(types.size())))];
}

float LuckOf(const IBody& body) {
    if (!body.IsPlayerBody()) return 0.0f;
    const auto* ragdollBody = dynamic_cast<const RagdollBody*>(&body);
    const AbstractBodyController* controls = ragdollBody ? ragdollBody->Controller() : nullptr;
    return controls ? controls->gainBuffPercent : 0.0f;
}

}  // namespace

void SpeedItem::randomType(IBody& body) {
    std::optional<int> rolled;
    if (const float luck = LuckOf(body); luck > 0.0f) rolled = LuckyRoll(body.matchDraws.Draws(), luck);
    // Bots, the player without luck, and a lucky roll that found no row of its kind roll by weight.
    if (!rolled)
        if (const PropDataInfo* row = PropDataLoader::RandomPropWithPropProbability(body.matchDraws.Draws())) rolled = row->type;
    // Weights that leave a gap give nothing: the item keeps the type it had.
    if (!rolled) return;
    type = *rolled;
    SetItemType(type);
}

void SpeedItem::SetItemType(int t) {
    const PropDataInfo* row = PropDataLoader::GetPropDataInfo(t);
    if (row) propInfo = *row;
    const float time = row ? row->effecttime : kNoRowTime;
    switch (t) {
        case 1:
            type = t;
            changeSpeed = baseSpeed;
            effectTime = time;
            break;
        case 2:
            type = t;
            changeSpeed = -baseSpeed;
            effectTime = time;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            type = t;
            changeSpeed = 0.0f;
            effectTime = time;
            break;
        case 7:
            // No effect of its own: it keeps the time of the last roll.
            type = t;
            changeSpeed = 0.0f;
            break;
        default:
            break;
    }
}

void SpeedItem::Update() {
    if (transform().position().y >= kFallOutHeight) return;
    if (PropFactory* factory = PropFactory::instance.Get()) factory->ResetPosition(object());
}

}  // namespace tumble
