#pragma once

namespace tumble {

/// One weighted ball kind of a probability list (the magic-box and pick-up tables parse their
/// per-map lists into these).
struct BallProbability {
    int itemId = 0;            ///< a ball kind: its catalogue item id
    float probability = 0.0f;  ///< its weight in the draw
};

}  // namespace tumble
