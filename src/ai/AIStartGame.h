#pragma once

namespace tumble {

/// The bots' input switch, beside the player's (StartGame::disableInput): true lets the bots'
/// input through, whatever the name suggests. Keeps its value across scenes.
class AIStartGame {
public:
    static bool disableInput;
    static void ResetStatics() { disableInput = false; }
};

}  // namespace tumble
