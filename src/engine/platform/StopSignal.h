#pragma once

namespace engine {

/// SIGTERM and SIGINT for the runs without a window (a window's pump turns them into its quit).
///
/// Install replaces the default reaction (the process killed at once, with whatever the saved-file
/// writer still holds lost) by a flag the run's loop reads between frames, so the run can end the
/// way a window ends: the quit's saves, the queued writes drained. The handler only sets the flag.
class StopSignal {
public:
    /// Takes SIGTERM and SIGINT from here on (the process's whole life).
    static void Install();
    /// True once either signal arrived since Install (or the last Reset).
    static bool Raised();
    /// Forgets an arrived signal (tests).
    static void Reset();
};

}  // namespace engine
