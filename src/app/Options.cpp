#include "app/Options.h"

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
    return "usage: tumble [--headless --boot] [--data DIR] [--save DIR]\n"
           "  --headless --boot   boot through the loading scene without a window, list the tables read, exit\n"
           "  --data DIR          packaged data folder (default: data/ beside the program or in the source tree)\n"
           "  --save DIR          writable folder for preferences and saved files (default: XDG data home)\n";
}

}  // namespace tumble::app
