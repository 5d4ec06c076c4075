#pragma once

namespace tumble {

class MatchContext;

/// Hands the match's random stream to every object of the scene built so far that draws for the
/// match below the match band (the floors, the gear tiles, the tower's pads and battery, the
/// trap's effects), so they draw what the match's seed decides. What the bodies, the bots and the
/// camera props ask of the match is handed to each as it is spawned.
void HandMatchDraws(const MatchContext& context);

}  // namespace tumble
