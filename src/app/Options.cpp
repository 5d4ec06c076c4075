/*
 * Turns the argument list into one checked Options value, or into a single line of error text. A
 * loop reads the arguments left to right, each option taking its own value and range-checking it
 * where it has a range. Rules that involve several options wait until the loop has ended, so the
 * order on the command line does not matter to them. The first problem found ends the parse, so
 * the order of the checks decides which message is shown. Nothing here touches folders, scenes or
 * the window; a scene name, for instance, is passed on as text and looked up when the scene is
 * loaded.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>

namespace tumble::app {

namespace {

// A whole number written with decimal digits only: no sign, blanks or other text, so " -1" is
// refused rather than read as a huge unsigned value. nullopt when it does not fit in T.
template <class T>
std::optional<T> ParseDigits(const std::string& text) {
    // The digit test comes first because from_chars by itself accepts a minus sign for signed
    // types. Leading zeros pass, so "007" reads as 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With digits only, what remains to fail is the size: "4294967296" does not fit a 32-bit int
    // and gives nullopt, though it is fine as a uint64_t.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The three results stay distinct because a typed "-1" holds a non-digit and so counts as a name.
// "12" gives 12, "1001" gives -1 and "showcase" gives nullopt.
std::optional<int> SceneIndex(const std::string& scene) {
    if (scene.empty() || scene.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const std::optional<int> index = ParseDigits<int>(scene);
    // The text is known to be digits here, so an empty index can only mean a number too large for
    // int; it is reported as out of range and not mistaken for a name.
    if (!index || *index > kMaxSceneIndex) return -1;
    return index;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Holds the options met so far, not their values: a value is stepped over as it is read and
    // never reaches this set. "-h" and "--help" are separate entries.
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A second value would quietly replace the first; the player meant one of them, and we
        // cannot tell which.
        if (a.size() > 1 && a[0] == '-' && !given.insert(a).second) {
            error = a + " is given more than once";
            return std::nullopt;
        }
        // Takes the next argument as the value of the current option and moves the loop's index
        // past it. The reference `a` still names the option afterwards, so later messages can use
        // it. The value is not checked for a leading dash: in "--seed -5" the text "-5" is taken
        // here and then refused by the digit check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--boot") {
            o.boot = true;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--save") {
            if (!value(o.saveDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            // A name gives nullopt, which compares unequal to -1, so only a number beyond the
            // limit is refused here.
            if (SceneIndex(o.scene) == -1) {
                error = "--scene index " + o.scene + " is out of range (0 to " + std::to_string(kMaxSceneIndex) + ")";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--frames") {
            std::string k;
            if (!value(k)) return std::nullopt;
            const std::optional<int> n = ParseDigits<int>(k);
            // The test for an empty result must stay first, since the other two read the number.
            if (!n || *n < 1 || *n > 100000) {
                error = "--frames needs a count from 1 to 100000";
                return std::nullopt;
            }
            o.frames = *n;
        } else if (a == "--body-report") {
            o.bodyReport = true;
        } else if (a == "--training") {
            o.training = true;
        } else if (a == "--mouse") {
            o.trainingByMouse = true;
        } else if (a == "--seed") {
            std::string k;
            if (!value(k)) return std::nullopt;
            const std::optional<uint64_t> n = ParseDigits<uint64_t>(k);
            if (!n) {
                error = "--seed needs a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) +
                        ", digits only";
                return std::nullopt;
            }
            o.seed = *n;
        } else if (a == "--clock") {
            std::string k;
            if (!value(k)) return std::nullopt;
            const std::optional<int> n = ParseDigits<int>(k);
            if (!n || *n < 1 || *n > kMaxClockSeconds) {
                error = "--clock needs a number of seconds from 1 to " + std::to_string(kMaxClockSeconds);
                return std::nullopt;
            }
            o.clock = *n;
        } else if (a == "--match" || a == "--matches" || a == "--match-limit") {
            // The three match options differ only in limits, target field and wording, so one row
            // describes each and the code below serves them all. `out` points into `o`, which
            // outlives the row.
            struct Range {
                int low, high;
                int* out;
                const char* what;
            };
            const Range r = a == "--match"     ? Range{1, 4, &o.match, "a mode from 1 to 4"}
                            : a == "--matches" ? Range{1, kMaxMatches, &o.matches, "a count from 1 to "}
                                               : Range{1, kMaxMatchLimitSeconds, &o.matchLimit, "a number of seconds from 1 to "};
            std::string k;
            if (!value(k)) return std::nullopt;
            const std::optional<int> n = ParseDigits<int>(k);
            if (!n || *n < r.low || *n > r.high) {
                // The wording for --match already ends in its upper limit; the other two end in
                // "to " and get theirs appended, as in "--matches needs a count from 1 to 1000".
                error = a + " needs " + r.what + (a == "--match" ? std::string() : std::to_string(r.high));
                return std::nullopt;
            }
            *r.out = *n;
        } else if (a == "--road") {
            if (!value(o.road)) return std::nullopt;
            // Keep these names in step with WindowRoad::Make. It returns nullptr for a name it
            // does not know, and RunWindowed treats nullptr as a run without a road.
            if (o.road != "training" && o.road != "capsule" && o.road != "slot") {
                error = "--road needs training, capsule or slot";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            // Only sets the flag; parsing goes on, so "--help --bogus" still ends in the unknown
            // option error.
            o.help = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Looks at the arguments because the fields cannot tell: "--matches 1" leaves the same value
    // as the default.
    const bool matchTuned = std::find(args.begin(), args.end(), "--matches") != args.end() ||
                            std::find(args.begin(), args.end(), "--match-limit") != args.end();
    // 0 can only mean that --match was not given, as its accepted values start at 1.
    if (matchTuned && o.match == 0) {
        error = "--matches and --match-limit need --match MODE";
        return std::nullopt;
    }
    if (o.match != 0 && !o.headless) {
        error = "--match needs --headless";
        return std::nullopt;
    }
    if (o.training && !o.headless) {
        error = "--training needs --headless";
        return std::nullopt;
    }
    // The check above has already tied --training to --headless, so testing --training alone
    // covers both.
    if (o.trainingByMouse && !o.training) {
        error = "--mouse needs --headless --training";
        return std::nullopt;
    }
    if (!o.road.empty() && o.headless) {
        error = "--road needs a window; it cannot go with --headless";
        return std::nullopt;
    }
    if (!o.headless && (o.boot || o.bodyReport)) {
        error = std::string(o.boot ? "--boot" : "--body-report") + " needs --headless";
        return std::nullopt;
    }
    // One run does one thing: two modes asked together would quietly drop one of them.
    std::vector<std::string> modes;
    // The push order decides which two names the message shows. With --boot, --match and
    // --training together, it names --boot and --match.
    if (o.boot) modes.push_back("--boot");
    if (o.bodyReport) modes.push_back("--body-report");
    if (o.match != 0) modes.push_back("--match");
    if (o.training) modes.push_back("--training");
    if (!o.screenshot.empty()) modes.push_back("--screenshot");
    if (!o.road.empty()) modes.push_back("--road");
    if (modes.size() > 1) {
        error = modes[0] + " and " + modes[1] + " cannot be asked together";
        return std::nullopt;
    }
    // Placed after the mode check, so --screenshot beside a headless mode is reported as a clash
    // of two modes; this message is for --headless with --screenshot as the only mode.
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot needs a window; it cannot go with --headless";
        return std::nullopt;
    }
    return o;
}

// The limits and defaults in this text are typed by hand. A change to kMaxMatches,
// kMaxMatchLimitSeconds, kMaxClockSeconds or a default in Options must be repeated here.
const char* UsageText() {
    return "usage: tumble [--headless --boot | --headless --body-report [--seed N] | --headless --match MODE [--seed N] [--matches K] [--match-limit SECONDS] | --headless --training [--mouse] [--seed N]] [--scene NAME] [--screenshot FILE [--frames K] | --road NAME] [--clock SECONDS] [--data DIR] [--save DIR]\n"
           "  (no mode)           open the window and run the game from scene 0 or --scene\n"
           "  --scene NAME|INDEX  scene to start in (by name or build index), e.g. showcase\n"
           "  --screenshot FILE   render K frames (--frames, default 30) of the scene with a hidden window, write a PNG\n"
           "  --road NAME         a scripted player plays one road in the window and the run ends: training (the\n"
           "                      first-run training by mouse, on a fresh --save), capsule (lobby, capsule\n"
           "                      station, a mode 4 match, its result, the lobby) or slot (the same by the\n"
           "                      slot machine and mode 1); for tests of the window under the sanitizers\n"
           "  --headless --body-report [--seed N]  run the player body's scenarios, print one JSON object\n"
           "  --headless --match MODE [--seed N]  boot, start mode MODE (1 to 4) from the menu, play the match to its\n"
           "                      result screen and back to the menu; print one JSON line per match\n"
           "  --matches K         play K matches back to back (1 to 1000, default 1)\n"
           "  --match-limit SECONDS  game time after which a match counts as not ended (1 to 36000, default 600)\n"
           "  --headless --training [--seed N]  a scripted newcomer plays the training of the --save folder with\n"
           "                      keys and taps, from the consent panel to the lobby; print one JSON line\n"
           "                      with the steps passed\n"
           "  --mouse             the newcomer of --training plays with the mouse alone: drags of the stick, taps\n"
           "  --headless --boot   boot through the loading scene without a window, list the tables read, exit\n"
           "  --clock SECONDS     start every timed match's clock at SECONDS (1 to 3600) instead of the mode's\n"
           "  --data DIR          packaged data folder (default: data/ beside the program or in the source tree)\n"
           "  --save DIR          writable folder for preferences and saved files (default: XDG data home)\n"
           "exit codes: 0 done; 1 the run failed (a table did not read whole or is damaged, a scenario failed,\n"
           "  a match did not end or did not save, the training did not reach the lobby with \"FristLogin\"\n"
           "  stored, a --road did not reach its end, a file could not be written, the display went away);\n"
           "  2 a bad command line (an option given twice included), a --data / --save folder that cannot\n"
           "  be used, a save folder in use by another program or holding a saved file the program may\n"
           "  not read\n";
}

}  // namespace tumble::app
