#pragma once

namespace tumble {

class MatchContext;

/// Hands a stage that runs a match (or plays as one: the sandbox, the fall road, the body report)
/// what its lower layers ask of the higher ones: the match side's hooks for the bodies.
void HandMatchHooks();
/// Hands the match's random stream to every object of the scene built so far that draws for the
/// match below the match band (the floors, the gear tiles, the tower's pads and battery, the
/// trap's effects), so they draw what the match's seed decides.
void HandMatchDraws(const MatchContext& context);
/// Hands a stage without a match the stand-ins: the bodies' hooks answer their defaults.
void HandNoMatchHooks();

}  // namespace tumble
