#pragma once
#include <string>
#include <vector>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

/// Where the fall-road gear sits: on one of the road pieces tagged `posTag` directly under
/// `posParent`, drawn anew each time the gear comes back.
///
/// Owned by the gear object; `instance` is a handle.
class EffectRandomPosition : public engine::Component {
public:
    /// The match's random stream, handed over by the scene builder.
    MatchStream draws;
    static engine::Handle<EffectRandomPosition> instance;

    std::vector<engine::Handle<engine::Object>> childObjs;  ///< the candidate pieces
    std::string posTag = "effectpos";
    engine::Handle<engine::Object> posParent;
    engine::Handle<engine::Object> random;  ///< the piece the gear sits on now
    engine::Vector3 offset{0.0f, 1.176807f, -0.2f};

    void Awake() override { instance = this; }
    /// Collects the pieces and places the gear.
    void Start() override;
    /// Puts the gear on a piece drawn uniformly from `childObjs`; stays put when there is none.
    void RandomPosition();
};

}  // namespace tumble
