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

}  // namespace
