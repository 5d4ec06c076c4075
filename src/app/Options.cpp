#include "app/Options.h"

#include <cstdlib>

namespace tumble::app {

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--frames") {
            std::string k;
            if (!value(k)) return std::nullopt;
            char* end = nullptr;
            const long n = std::strtol(k.c_str(), &end, 10);
            if (!end || *end != '\0' || n < 1 || n > 100000) {
                error = "--frames needs a count from 1 to 100000";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--body-report") {
            o.bodyReport = true;
        } else if (a == "--seed") {
            std::string k;
            if (!value(k)) return std::nullopt;
            char* end = nullptr;
            const unsigned long long n = std::strtoull(k.c_str(), &end, 10);
            if (!end || *end != '\0' || k[0] == '-') {
                error = "--seed needs a non-negative whole number";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

const char* UsageText() {
    return "usage: tumble [--headless --boot | --headless --body-report [--seed N]] [--scene NAME] [--screenshot FILE [--frames K]] [--data DIR] [--save DIR]\n"
           "  (no mode)           open the window and run the game from scene 0 or --scene\n"
           "  --scene NAME|INDEX  scene to start in (by name or build index), e.g. showcase\n"
           "  --screenshot FILE   render K frames (--frames, default 30) of the scene with a hidden window, write a PNG\n"
           "  --headless --body-report [--seed N]  run the player body's scenarios, print one JSON object\n"
           "  --headless --boot   boot through the loading scene without a window, list the tables read, exit\n"
           "  --data DIR          packaged data folder (default: data/ beside the program or in the source tree)\n"
           "  --save DIR          writable folder for preferences and saved files (default: XDG data home)\n";
}

}  // namespace tumble::app
