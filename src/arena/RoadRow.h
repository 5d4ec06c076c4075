#pragma once
#include "engine/Component.h"

namespace tumble {

/// The row of the fall road a road piece belongs to (1 to 8; set by the stage builder).
/// Owned by the piece.
class RoadRow : public engine::Component {
public:
    int ROW = 0;
};

}  // namespace tumble
