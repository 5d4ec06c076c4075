#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tumble::app {

/// What the command line asked for.
struct Options {
    bool headless = false;
    bool boot = false;
    std::string dataDir;   ///< --data DIR
    std::string saveDir;   ///< --save DIR
    bool help = false;
    std::string scene;           ///< --scene NAME|INDEX: the first scene of a windowed run (default 0)
    std::string screenshot;      ///< --screenshot FILE: render frames, write a PNG, exit
    int frames = 30;             ///< --frames K: frames rendered before the screenshot (>= 1)
    bool bodyReport = false;     ///< --body-report: run the player body's scenarios, print JSON
    bool training = false;       ///< --training: a scripted newcomer plays the training to the lobby
    bool trainingByMouse = false;  ///< --mouse: that newcomer plays with the mouse alone
    uint64_t seed = 1;           ///< --seed N: random seed of development runs
    int clock = -1;              ///< --clock SECONDS: start value of every timed match's clock (-1: the mode's)
    int match = 0;               ///< --match MODE: play headless matches of mode 1 to 4 (0: none)
    int matches = 1;             ///< --matches K: headless matches back to back
    int matchLimit = 600;        ///< --match-limit SECONDS: game time after which a match counts as not ended
    std::string road;            ///< --road NAME: a scripted player plays one road in the window, then the run ends
};

/// The longest match clock the command line accepts, in seconds.
constexpr int kMaxClockSeconds = 3600;

/// The most headless matches one run plays, and the longest game time one may take.
constexpr int kMaxMatches = 1000;
constexpr int kMaxMatchLimitSeconds = 36000;

/// The highest scene build index the command line accepts.
constexpr int kMaxSceneIndex = 1000;

/// A --scene value of digits only as a build index: the index, -1 when it is beyond
/// kMaxSceneIndex (or beyond int), nullopt when the value is a name.
std::optional<int> SceneIndex(const std::string& scene);

/// Parses argv (without the program name). On a bad command line returns nullopt and sets `error`.
/// Counts and the seed take decimal digits only and are range-checked.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace tumble::app
