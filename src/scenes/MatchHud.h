#pragma once
#include <vector>

#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

class FingerTouch;
class GameController;
class MatchSide;
class UIController;

/// The HUD objects the match controller drives, as BuildMatchHud made them.
struct MatchHudObjects {
    engine::Handle<engine::Object> canvas;           ///< "Canvas", carrying the UIController
    engine::Handle<engine::Object> gameTime;         ///< the clock text (under gamePanel)
    engine::Handle<engine::Object> readyText;        ///< the ready count-down's big text
    engine::Handle<engine::Object> countDownCartoon; ///< the animated count, text child "Text"
    engine::Handle<engine::Object> cancelTipPanel;   ///< with "ConfirmButton" / "UnConfirmButton"
    engine::Handle<engine::Object> reloadTipPanel;
    engine::Handle<engine::Object> audioCtrlPanel;
    engine::Handle<engine::Object> touchPanel;       ///< "TouchPanel"; its stick is FingerTouch
    engine::Handle<FingerTouch> fingerTouch;
    engine::Handle<engine::Object> beginButton;      ///< the begin panel's start button
    std::vector<engine::Handle<engine::Object>> markList;  ///< the five score board rows
};

/// Builds the match HUD canvas "Canvas" (a screen canvas laid out for a phone held either way)
/// under the stage's root with every panel and child the HUD, the result screen and the match
/// look up, registers the HUD templates, wires the UIController's fields and returns it.
/// Panels that wait for the match (game panel, touch controls, tower and gear panels, results,
/// tips) start hidden. The HUD, its arrows and its controls answer for `side`'s match, and the
/// HUD and the arrows are set among its parts.
UIController& BuildMatchHud(engine::Object& sceneRoot, MatchSide& side);

/// The objects of a HUD that BuildMatchHud made (found by name under its canvas).
MatchHudObjects FindMatchHudObjects(const UIController& hud);

/// Hands the HUD objects to the match controller's scene references (canvas, clock, ready text,
/// count-down cartoon, tip panels, touch panel, score board rows) and binds the tip panels'
/// buttons to its confirm handlers.
void HandMatchHudTo(GameController& game, UIController& hud);

}  // namespace tumble
