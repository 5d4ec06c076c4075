#pragma once

namespace tumble {

class MatchLinks;

/// The development scene's name and build index (kept apart from the game's scene numbers).
inline constexpr const char* kSandboxScene = "sandbox";
inline constexpr int kSandboxIndex = 101;

/// Development scene "sandbox": the player's character drops onto a small lit floor and is
/// steered with the touch controls, the mouse on them, the keyboard or a game pad. Reached with
/// `tumble --scene sandbox`.
MatchLinks BuildSandboxScene();

}  // namespace tumble
