#pragma once
#include "engine/Component.h"
#include "engine/Mathf.h"

namespace tumble {

/// The desktop's way onto the touch controls: WASD, the arrows or the first pad's left stick
/// deflect the on-screen stick, and keys or pad buttons press the on-screen buttons, so the
/// input controller reads the same stick and flags whatever the device.
///   stick: WASD / arrows / left stick      jump button: Space / pad A
///   hands button: H / pad X                 stage prop: F / pad Y
///   throw (a release of the stick): Return or K / pad B
/// A finger or the mouse on the stick takes precedence while it holds it.
///
/// Owned by the stick's object, beside its FingerTouch.
class DesktopControls : public engine::Component {
public:
    /// WASD and the arrows: x right, y up, each -1, 0 or 1, length at most 1.
    static engine::Vector2 KeyboardStick();
    /// The first pad's left stick (zero without a pad).
    static engine::Vector2 PadStick();

    void Update() override;

private:
    bool steering_ = false;  ///< the keys or the pad deflected the stick last frame
};

}  // namespace tumble
