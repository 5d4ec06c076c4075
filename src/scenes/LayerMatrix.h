#pragma once

namespace tumble {

/// Which physics layers collide: every pair collides except the ones below. Applied by every
/// match stage when it is built (the matrix returns to "all collide" on a world reset).
///
/// - "Water" (4) carries the bots' aim-line dots: it meets nothing, so a dot never stops a ball
///   or trips a body.
/// - "ball" (15) and "CanCatch" (16) do not meet each other or themselves: balls in flight pass
///   through each other and through held balls, so one throw never knocks another ball off its
///   path or out of a hand.
/// The layers and the reasons stand in docs/layers.md.
void ApplyLayerCollisionMatrix();

}  // namespace tumble
