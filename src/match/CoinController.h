#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace tumble {

/// Spins a coin model about its own forward axis, 100 degrees a second.
///
/// Owned by the coin object; the three fields are kept for the coin's screen placement, which
/// the spin does not use.
class CoinController : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    engine::Handle<engine::ui::RectTransform> image;
    engine::Handle<engine::ui::Canvas> ui_Canvas;
    engine::Vector3 temp{0.0f};

    void Update() override;
};

}  // namespace tumble
