#pragma once

namespace tumble {

class MatchLinks;

/// The fall-road stage: eight rows of road pieces floating over the sea, the fall-road gear on
/// one of them, a pendulum swinging over the far rows, and the player's character with its touch
/// controls and the gear panel. Reached with `tumble --scene fallroad`; a character that falls
/// off drops in again at the start of the road.
MatchLinks BuildFallRoadScene();

}  // namespace tumble
