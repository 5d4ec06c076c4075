#include "characters/MatchLinks.h"

#include <utility>

namespace tumble {
namespace {

MatchRound kNoRound;
MatchBalls kNoBalls;
MatchScreen kNoScreen;
MatchStage kNoStage;

}  // namespace

MatchLinks::MatchLinks() : round_(&kNoRound), balls_(&kNoBalls), screen_(&kNoScreen), stage_(&kNoStage) {}

MatchLinks::MatchLinks(MatchRound& round, MatchBalls& balls, MatchScreen& screen, MatchStage& stage,
                       std::shared_ptr<const void> owner)
    : round_(&round), balls_(&balls), screen_(&screen), stage_(&stage), owner_(std::move(owner)), forMatch_(true) {}

const MatchLinks& MatchLinks::NoMatch() {
    static const MatchLinks none;
    return none;
}

PadMatch& PadMatch::Of(const MatchLinks& links) {
    // The base answers keep no state, so one serves every body without a tower's match.
    static PadMatch none;
    // Main thread only: the match is not released between this check and the caller's use.
    PadMatch* match = links.stage().towerMatch().lock().get();
    return match ? *match : none;
}

}  // namespace tumble
