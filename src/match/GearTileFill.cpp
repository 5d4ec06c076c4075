/*
 * Fills the map's gear tile and opens its trap. The match side forwards its own parts to static
 * functions, which look up the gear and its gauge through the controller on each call. Callers ask
 * Fillable first, because Fill itself does not test isOpenSlider. The fill that reaches 1 marks
 * the gear busy, resets the gauge, starts the centre drop and credits the body.
 */
#include "match/GearTileFill.h"

#include <string>

#include "arena/GearPositionController.h"
#include "arena/GroundGearController.h"
#include "characters/IBody.h"
#include "core/EventCenter.h"
#include "core/LanguageAutoSet.h"
#include "core/MissionCounter.h"
#include "match/MatchSide.h"
#include "records/StatisticalDataManager.h"
#include "engine/Object.h"
#include "match/GameController.h"
#include "match/StartGame.h"
#include "match/UIController.h"

namespace tumble {

bool MatchSide::gearTileFillable() const { return GearTileFill::Fillable(parts.start.Get(), parts.game.Get()); }
bool MatchSide::fillGearTile(IBody& body, float amount) {
    return GearTileFill::Fill(body, amount, parts.game.Get(), parts.hud.Get());
}
void MatchSide::emptyGearTile() { GearTileFill::Empty(parts.game.Get()); }

namespace {
GearPositionController* MapGear(const GameController* game) {
    return game ? game->gearPositionController.Get() : nullptr;
}

// Null when the controller, the gear, its display or the gauge component is missing; Fill then
// answers false and Empty does nothing.
GroundGearController* Gauge(const GameController* game) {
    const GearPositionController* gear = MapGear(game);
    engine::Object* display = gear ? gear->fillDisplay.Get() : nullptr;
    return display ? display->GetComponent<GroundGearController>() : nullptr;
}
}  // namespace

bool GearTileFill::Fillable(const StartGame* start, const GameController* game) {
    const GearPositionController* gear = MapGear(game);
    return start && start->readyGamesIsGO && gear && !gear->isOpenSlider;
}

bool GearTileFill::Fill(IBody& body, float amount, GameController* game, UIController* hud) {
    GearPositionController* gear = MapGear(game);
    GroundGearController* gauge = Gauge(game);
    if (!gear || !gauge) return false;
    if (gauge->GetPercent() < 1.0f) {
        gauge->object().SetActive(true);
        gauge->AddPercent(amount);
    }
    // Read again after adding, so the call that completes the fill also opens the trap. At 0.5 per
    // second, steps of 0.02 s add 0.01 each, and about 100 of them reach 1.
    if (gauge->GetPercent() < 1.0f) return false;
    if (hud) hud->ShowTipTextDelay(LanguageAutoSet::GetLang(kOpenedText, "机关已启动"), 2.0f);
    gear->isOpenSlider = true;
    // Emptied before hiding, so the next fill starts from 0 when the gauge is shown again.
    gauge->SetPercent(0.0f);
    gauge->object().SetActive(false);
    gear->beginCenterDown();
    CreditOpening(body, game);
    return true;
}

void GearTileFill::CreditOpening(IBody& body, GameController* game) {
    // A later opening replaces this body, and the trap zone credits whoever is recorded when a
    // fall happens.
    if (game) game->validBody = &body;
    // The player and the bots are credited alike: the gear statistics and the daily mission
    // "打开机关 3 次" count every opening of the match.
    AddStatistic("opengearcount", 1);
    if (game) game->roundPlayerDataInfo.roundmostopengearcount += 1;
    // The mission counter is handed the new total, not an increment of 1.
    RaiseMissionCounter(MissionCounter::OpenGearCount, MissionCounterTotal(MissionCounter::OpenGearCount) + 1);
}

void GearTileFill::Empty(const GameController* game) {
    if (GroundGearController* gauge = Gauge(game)) gauge->SetPercent(0.0f);
}

}  // namespace tumble
