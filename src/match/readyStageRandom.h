#pragma once
#include <vector>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

/// The five ready-stage points in a random order, drawn once when the object starts.
///
/// Owned by its scene object; the lists hold handles.
class readyStageRandom : public engine::Component {
public:
    static constexpr int kPointCount = 5;
    /// Every object tagged "readyStage", sorted by name outside the training scene.
    std::vector<engine::Handle<engine::Object>> pathPoints;
    /// The five points in random order (in training: the first five as found).
    std::vector<engine::Handle<engine::Object>> RelxyPathPoints;
    /// Working list of the draw.
    std::vector<engine::Handle<engine::Object>> PathPointsList;
    /// The match's stream the order is drawn from, handed by the scene builder.
    MatchStream draws;

    void Start() override;
};

}  // namespace tumble
