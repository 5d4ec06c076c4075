#pragma once

namespace tumble {

class MatchContext;

/// Hands a stage that runs a match (or plays as one: the sandbox, the fall road, the body report)
/// what its lower layers ask of the higher ones through class-wide sets: the bots' answers for the
/// match and the match's cameras for what faces the camera. (What the bodies ask of the match is
/// handed to each body as it is spawned.)
void HandMatchHooks();
/// Hands the match's random stream to every object of the scene built so far that draws for the
/// match below the match band (the floors, the gear tiles, the tower's pads and battery, the
/// trap's effects), so they draw what the match's seed decides.
void HandMatchDraws(const MatchContext& context);
/// Hands a stage without a match the stand-ins: no bots answer the match and no match camera is
/// found.
void HandNoMatchHooks();

}  // namespace tumble
