#pragma once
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
};

/// Parses argv (without the program name). On a bad command line returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace tumble::app
