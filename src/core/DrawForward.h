#pragma once
#include "engine/Component.h"
#include "engine/Mathf.h"

namespace tumble {

/// A direction aid for a development view (drawn there in red): every frame it takes the 1 m ray
/// from its object along the object's forward direction. The game's own cameras never draw it.
/// Owned by its object; no scene of the game carries one.
class DrawForward : public engine::Component {
public:
    engine::Vector3 rayFrom{0.0f};
    engine::Vector3 rayTo{0.0f, 0.0f, 1.0f};

    void Update() override;
};

}  // namespace tumble
