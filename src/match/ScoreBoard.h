#pragma once
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace tumble {

/// The HUD's score board rows, built the way the match HUD lays them out: five rows, top row
/// first, each with its own name text and, as its first child, five place icons (first place
/// first), all switched off. The names are plain text: a typed name never carries markup.
struct ScoreBoard {
    static constexpr int kRows = 5;
    /// Builds the rows under `parent` and returns them for PlayerScoreController::markList.
    static std::vector<engine::Handle<engine::Object>> Build(engine::Transform& parent);
};

}  // namespace tumble
