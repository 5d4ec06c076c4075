#include "match/MatchSide.h"

#include "arena/ArrowManager.h"
#include "arena/SpringController.h"
#include "arena/StagePropController.h"
#include "engine/Object.h"

namespace tumble {

const MatchLinks& MatchSideLinks() {
    static MatchSide side;
    static const MatchLinks links(side, side, side, side);
    return links;
}

void MatchSide::towerArrow(TowerArrowSignal signal) {
    ArrowManager* arrows = ArrowManager::instance.Get();
    if (!arrows) return;
    switch (signal) {
        case TowerArrowSignal::Blink: arrows->BlinkTowerArrow(); break;
        case TowerArrowSignal::StopBlink: arrows->StopBlinkTowerArrow(); break;
        case TowerArrowSignal::Resume: arrows->StartUpdate(); break;
        case TowerArrowSignal::Pause: arrows->StopUpdate(); break;
    }
}

bool MatchSide::stagePropCarried() const {
    const StagePropController* prop = StagePropController::instance.Get();
    return prop && prop->useStageProp;
}

void MatchSide::springBounce(engine::Object& effect) {
    if (auto* spring = effect.GetComponent<SpringController>()) spring->play();
}

}  // namespace tumble
