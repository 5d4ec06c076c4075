#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tumble {

class GameController;

/// Drives the player's character through a headless match, once per physics step, before the
/// step runs. The runner's default drives nothing: the character stands where it lands.
class PlayerDriver {
public:
    virtual ~PlayerDriver() = default;
    /// Called at the start of every match (the player's character may not exist yet).
    virtual void BeginMatch(GameController& /*game*/) {}
    /// Called before every step while the match runs, with the step's length in seconds.
    virtual void Step(GameController& game, float dt) = 0;
};

/// The driver that leaves the player's character alone.
class IdleDriver : public PlayerDriver {
public:
    void Step(GameController& /*game*/, float /*dt*/) override {}
};

struct HeadlessMatchSettings {
    int mode = 1;                 ///< 1 to 4, started through the menu's mode chooser
    uint64_t seed = 1;            ///< seeds the game's random numbers once, before the boot
    int matches = 1;              ///< matches back to back in one process, each from the menu
    float matchLimitSeconds = 600.0f;  ///< game time a match may take before it counts as not ended
};

/// One character's line of a match's outcome.
struct CharacterOutcome {
    std::string name;
    int place = 0;  ///< 1 to 5, the order of the final score board
    int64_t hits = 0;
    int lives = -1;  ///< -1 when the character's record was not found
    bool eliminated = false;
    bool player = false;  ///< the player's own entry (not printed: the line names every character alike)
};

struct MatchOutcome {
    int mode = 0;
    uint64_t seed = 0;
    std::vector<CharacterOutcome> characters;
    int clock = -1;          ///< the match clock's reading when the match ended (-1: it did not)
    int64_t steps = 0;       ///< physics steps from the menu start to the result screen's claim
    int64_t nanRefused = 0;  ///< NaN or oversized forces and torques the safe force calls refused during the match
    double wallSeconds = 0;  ///< real time the match took; differs between runs, as the memory figures do
    double rssMB = 0;        ///< the process's resident memory once back at the menu (0 where unknown)
    double peakRssMB = 0;    ///< the process's peak resident memory so far (0 where unknown)
    bool ended = false;      ///< the result screen came up and the statistics were on disk
    std::string reason;      ///< why it did not end, one line; empty when it ended

    /// One line of JSON (no newline).
    std::string Json() const;
};

/// The process's resident memory, in MB of 2^20 bytes; zeros where the system does not tell.
struct ProcessMemory {
    double rssMB = 0;      ///< now (VmRSS)
    double peakRssMB = 0;  ///< the high-water mark since the process started (VmHWM)
};
ProcessMemory ReadProcessMemory();

/// Boots the game at scene 0 with no window and the scripted host, then plays `matches`
/// matches of `mode` from the menu, each through its result screen's normal claim back to the
/// menu. Stops after the first match that does not end. Game time advances by the fixed step,
/// and the wall clock the game reads is driven by it, so one seed gives one result.
/// Resets the world before and after.
std::vector<MatchOutcome> RunHeadlessMatches(const HeadlessMatchSettings& settings, PlayerDriver& driver);

}  // namespace tumble
