// Plays one seeded headless match from the menu, as `tumble --headless --match MODE --seed N`
// does (the player's character on the standard brain), and prints what the bots did with the
// tower and the gear tile, one `name=value` per line:
//   botfigures MODE SEED SAVE_DIR [DATA_DIR]
// SAVE_DIR should be a fresh folder per run, so every match starts as a new player's would.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "scenes/BotTally.h"
#include "scenes/BrainDriver.h"
#include "scenes/HeadlessMatch.h"

namespace {
template <typename T>
bool Parse(const std::string& text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

int main(int argc, char** argv) {
    tumble::HeadlessMatchSettings settings;
    if (argc < 4 || !Parse(argv[1], settings.mode) || settings.mode < 1 || settings.mode > 4 ||
        !Parse(argv[2], settings.seed)) {
        std::cerr << "usage: botfigures MODE SEED SAVE_DIR [DATA_DIR]\n";
        return 2;
    }
    const std::string save = argv[3];
    if (!engine::Files::CreateDirs(save)) {
        std::cerr << "botfigures: " << save << ": the folder cannot be created\n";
        return 2;
    }
    engine::Files::SetWritableDir(save);
    engine::Files::SetDataDir(argc > 4 ? std::string(argv[4]) : std::string(TUMBLE_SOURCE_DATA_DIR));
    engine::Log::ClearSinks();
    engine::Log::AddStderrSink(engine::LogLevel::Error);

    tumble::BrainDriver player;
    tumble::BotTally tally(player);
    const std::vector<tumble::MatchOutcome> outcomes = tumble::RunHeadlessMatches(settings, tally);
    const bool ended = outcomes.size() == 1 && outcomes[0].ended;
    const tumble::BotCounts counts = tally.matches().empty() ? tumble::BotCounts{} : tally.matches().back();
    std::cout << "mode=" << settings.mode << "\nseed=" << settings.seed << "\nended=" << (ended ? 1 : 0)
              << "\ntower_mounts=" << counts.towerMounts << "\ncannon_balls=" << counts.cannonBalls
              << "\nbot_gear_openings=" << counts.gearOpenings << "\nbot_manned_steps=" << counts.mannedSteps
              << '\n';
    return ended ? 0 : 1;
}
