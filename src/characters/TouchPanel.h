#pragma once

namespace engine {
class Object;
}

namespace tumble {

class FingerTouch;
class MatchLinks;

/// Sizes and places of the touch controls, in canvas units (the canvas' reference size is
/// 1080 × 1920). The stick sits bottom-left under the left thumb, the buttons bottom-right.
struct TouchPanelSettings {
    float areaSize = 560.0f;     ///< the stick's touch area, square
    float areaInset = 320.0f;    ///< centre of the area from the bottom-left corner, both axes
    float baseSize = 300.0f;     ///< the stick's base
    float knobSize = 130.0f;
    float jumpSize = 230.0f;
    float handsSize = 190.0f;
    float propSize = 160.0f;
};

/// Builds the match's touch controls under `canvas`: "TouchPanel" covering it, with the stick
/// "FingerTouch" (its base and knob as first children, as the stick expects), its desktop keys,
/// and the "HandsButton", "JumpButton" and "StagePropButton" bound to the stick's handlers. The
/// stick tells the match of `links`. Returns the stick.
FingerTouch* BuildTouchPanel(engine::Object& canvas, const MatchLinks& links, const TouchPanelSettings& settings = {});

}  // namespace tumble
