#pragma once
#include <memory>

namespace engine {
class Random;
}

namespace tumble {

class MatchContext;

/// Hands the match's random stream to every object of the scene built so far that draws for the
/// match (the floors, the gear tiles, the tower's pads and battery, the trap's effects, the spawn
/// and box areas, the ready stage's order, the cannon, the box manager, the bootstrap and the
/// bots' names), so they draw what the match's seed decides. They hand it on to what they make;
/// the bodies, the bots and the camera props are handed what they ask of the match as they are
/// spawned.
void HandMatchDraws(const MatchContext& context);
/// The same for the training yard, which has no match: its own stream.
void HandMatchDraws(const std::shared_ptr<engine::Random>& stream);
/// Only the arena's share of it (the floors, the gear tiles, the tower's pads and battery, the
/// trap's effects): a stage opened directly hands these as it is built and the rest as its match
/// starts, since its spawn areas redraw their points while the match waits for the tables.
void HandArenaDraws(const std::shared_ptr<engine::Random>& stream);
/// Hands the match's mode to the pieces of the scene built so far that ask what it needs below
/// the match band (the HUD's arrows, the tower's battery).
void HandMatchMode(const MatchContext& context);

}  // namespace tumble
