#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// Builds the lobby's strength meter (beside the gold and candy balances), its tooltip and
/// purchase panel (hidden), the app clock and the day reset, and registers the day reset and
/// the meter start with the lobby's start-up order. Called once the lobby's other panels exist,
/// so the strength panels open above them.
void BuildLobbyStrength(engine::Object& canvas);

}  // namespace tumble
