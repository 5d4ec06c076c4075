// The start's read of the preferences, with a file a tool or a player grew to many keys: the
// read must cost the same per key at 10,000 keys as at 100,000, and about what a plain parse of
// the same text without the nesting cap costs. All three are timed in turn in every round, so
// the ratios compare them under the same load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

namespace fs = std::filesystem;

void WritePrefs(const fs::path& dir, int keys) {
    fs::create_directories(dir);
    std::ofstream out(dir / "prefs.json", std::ios::trunc);
    out << "{\"Gold\":{\"i\":1000}";
    for (int k = 0; k < keys; ++k) out << ",\"extra" << k << "\":{\"i\":" << k << "}";
    out << "}\n";
}

// Seconds for a start's first read of the preferences in `dir`.
double TimeRead(const fs::path& dir) {
    engine::Files::SetWritableDir(dir.string());
    engine::Preferences::Unload();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(engine::Preferences::GetInt("Gold"));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PrefsReadPerKey(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("tumble-json-bench-" + std::to_string(::getpid()));
    constexpr int kSmall = 10'000, kLarge = 100'000;
    WritePrefs(root / "small", kSmall);
    WritePrefs(root / "large", kLarge);
    engine::Log::ClearSinks();
    std::ostringstream largeText;
    largeText << std::ifstream(root / "large" / "prefs.json").rdbuf();
    const std::string text = largeText.str();
    double small = 0.0, large = 0.0, plain = 0.0;
    for (auto _ : state) {
        small += TimeRead(root / "small");
        large += TimeRead(root / "large");
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false).size());
        plain += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double rounds = static_cast<double>(state.iterations());
    const double smallPerKey = small / rounds / kSmall * 1e9, largePerKey = large / rounds / kLarge * 1e9;
    state.counters["prefs_read_10k_keys_ns_per_key"] = smallPerKey;
    state.counters["prefs_read_100k_keys_ns_per_key"] = largePerKey;
    state.counters["prefs_read_100k_over_10k_per_key"] = largePerKey / smallPerKey;
    state.counters["plain_parse_100k_keys_ns_per_key"] = plain / rounds / kLarge * 1e9;
    state.counters["prefs_read_100k_over_plain_parse"] = large / plain;
    engine::Preferences::Unload();
    engine::Files::ResetDirs();
    fs::remove_all(root);
}
BENCHMARK(BM_PrefsReadPerKey)->Iterations(5)->Unit(benchmark::kMillisecond);

// A file whose every member nests past the cap (each is refused and taken from the backup or the
// default): its read must cost the same per member at 40,000 members as at 10,000, and the start
// logs one line for it however many there are. Both sizes are timed in turn in every round.
void WriteDeepPrefs(const fs::path& dir, int members) {
    fs::create_directories(dir);
    std::ofstream out(dir / "prefs.json", std::ios::trunc);
    const std::string deep = std::string(33, '[') + std::string(33, ']');
    out << "{\"Gold\":{\"i\":1000}";
    for (int k = 0; k < members; ++k) out << ",\"deep" << k << "\":" << deep;
    out << "}\n";
}

void BM_PrefsReadDeepMembers(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("tumble-deep-bench-" + std::to_string(::getpid()));
    constexpr int kSmall = 10'000, kLarge = 40'000;
    WriteDeepPrefs(root / "small", kSmall);
    WriteDeepPrefs(root / "large", kLarge);
    double small = 0.0, large = 0.0;
    size_t lines = 0;
    for (auto _ : state) {
        engine::LogCapture log;
        small += TimeRead(root / "small");
        log.Clear();
        large += TimeRead(root / "large");
        lines = log.Records().size();
    }
    const double rounds = static_cast<double>(state.iterations());
    const double smallPerMember = small / rounds / kSmall * 1e9, largePerMember = large / rounds / kLarge * 1e9;
    state.counters["prefs_read_40k_deep_members_ms"] = large / rounds * 1e3;
    state.counters["prefs_read_deep_10k_ns_per_member"] = smallPerMember;
    state.counters["prefs_read_deep_40k_ns_per_member"] = largePerMember;
    state.counters["prefs_read_deep_40k_over_10k_per_member"] = largePerMember / smallPerMember;
    state.counters["prefs_read_40k_deep_members_log_lines"] = static_cast<double>(lines);
    engine::Preferences::Unload();
    engine::Files::ResetDirs();
    fs::remove_all(root);
}
BENCHMARK(BM_PrefsReadDeepMembers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
