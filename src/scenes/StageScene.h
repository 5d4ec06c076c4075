#pragma once
#include "characters/MatchLinks.h"

namespace tumble {

/// The floor of every map: concentric rings of convex slab pieces around the world origin.
/// Ring 1 is the centre disc (the gear stage), rings 2 to 8 the trap rings, ring 9 a ring that
/// never goes, rings 10 to 12 the rings that fall. The top face of every piece is at height 0.
struct StageLayout {
    static constexpr int kRingCount = 12;
    /// m, depth of the slabs: a body segment landing from a drop-in must not pass through in one step.
    static constexpr float kFloorDepth = 4.0f;
    /// m, the cut between neighbouring pieces: it reads as a thin line, and neighbouring hulls
    /// never overlap.
    static constexpr float kGap = 0.02f;

    /// m, the outer radius of ring n (1 to 12) measured at a corner of its polygon; 0 for n < 1.
    static float OuterRadius(int ring);
    /// Pieces the ring is cut into: 1 for the centre disc, 12 up to ring 5, 24 beyond.
    static int PieceCount(int ring);
};

/// Builds a match stage (scene 2 or 3): the three map roots with their floors, the spawn areas,
/// the markers, the bricks, the cameras and lights, the tower root, the stage prop and the
/// match objects with their scene references wired, the HUD canvas included. A stage opened
/// without passing through the loading scene reads the tables it needs first and plays mode 1.
/// Returns the links of the match it made.
MatchLinks BuildStageScene(int sceneIndex);

}  // namespace tumble
