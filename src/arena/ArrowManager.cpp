#include "arena/ArrowManager.h"

#include "characters/IBody.h"
#include "characters/MatchHooks.h"
#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<ArrowManager> ArrowManager::instance;
static const ClassStatics::Registrar kStaticsArrowManager{"ArrowManager", [] {
    ArrowManager::instance.Reset();
}};
static const MatchHooks::Installer kHooksArrowManager{[](MatchHooks& h) {
    h.towerArrow = [](TowerArrowSignal signal) {
        ArrowManager* arrows = ArrowManager::instance.Get();
        if (!arrows) return;
        switch (signal) {
            case TowerArrowSignal::Blink: arrows->BlinkTowerArrow(); break;
            case TowerArrowSignal::StopBlink: arrows->StopBlinkTowerArrow(); break;
            case TowerArrowSignal::Resume: arrows->StartUpdate(); break;
            case TowerArrowSignal::Pause: arrows->StopUpdate(); break;
        }
    };
}};

void ArrowManager::SignupPlayer(IBody* body, int index) {
    if (index < 0) return;
    if (signedUp.size() <= static_cast<size_t>(index)) signedUp.resize(static_cast<size_t>(index) + 1);
    signedUp[static_cast<size_t>(index)] = body;
}

}  // namespace tumble
