#pragma once
#include <memory>

namespace tumble {

struct MatchSetup;

/// What the lobby chose for the match whose scene is being built: the size level, the ball
/// count and the cannon level from the preferences the lobby writes, and the buffs bought on
/// the pre-match screens, taken out of those screens (one purchase serves one match; a restart
/// gets them back through the paid match). Read once per match scene; the match reads only the
/// value this returns.
std::shared_ptr<MatchSetup> TakeLobbyChoices();

}  // namespace tumble
