#pragma once
#include <cstdint>
#include <memory>

namespace tumble {

struct MatchSetup;
class PrefabTemplates;

/// What the lobby chose for the match whose scene is being built: the size level, the ball
/// count and the cannon level from the preferences the lobby writes, and the buffs bought on
/// the pre-match screens, taken out of those screens (one purchase serves one match; a restart
/// gets them back through the paid match). Read once per match scene; the match reads only the
/// value this returns.
std::shared_ptr<MatchSetup> TakeLobbyChoices();

/// The setup of a development stage that runs the match controller without a lobby (the sandbox,
/// the fall road): the mode and the floor as the preferences stand, the seed of SetMatchSeed,
/// nothing bought and no buffs taken from the pre-match screens.
std::shared_ptr<MatchSetup> DevelopmentStageSetup();

/// The seed every match scene built from now on starts its random stream from: a headless run's
/// seed; 1 until one is set (the window never sets one).
void SetMatchSeed(std::uint64_t seed);
std::uint64_t MatchSeed();

/// The equipped ball's catalogue item: its preference, or while none was ever chosen the bag's
/// first entry; 0 (logged) with neither.
int EquippedBall();

/// Lets the match's template registry equip the held ball once it loads, when the bag has been
/// read, and notes the ball in the match's setup.
void HandHeldBallTo(PrefabTemplates& templates, const std::shared_ptr<MatchSetup>& setup);

}  // namespace tumble
