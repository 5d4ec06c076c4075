// One raise of a daily mission counter as a match makes it at a pick-up, a hit or a gold credit:
// the sender reads the total, the bus carries the new one to the mission reader, which checks
// the day, stores the total in the preferences and hands the saved-file writer a snapshot. The
// writer runs, as in a match, so the disk itself is not on the raise's path.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/ClassStatics.h"
#include "core/EventCenter.h"
#include "core/MissionCounter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "lobby/MissonDataXML.h"

namespace {

void BM_MissionCounterRaise(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tumble-mission-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Log::ClearSinks();
    engine::Files::SetWritableDir(dir.string());
    engine::Preferences::Unload();
    engine::World::Reset();
    tumble::ClassStatics::ResetAll();
    engine::Files::StartWriter();
    engine::Object::Create("EventCenter")->AddComponent<tumble::EventCenter>();
    engine::Object::Create("MissonDataXML")->AddComponent<tumble::MissonDataXML>();
    for (int i = 0; i < 3; ++i) engine::World::Frame(0.05f);

    using tumble::MissionCounter;
    for (auto _ : state)
        tumble::RaiseMissionCounter(MissionCounter::BestTakeCount,
                                    tumble::MissionCounterTotal(MissionCounter::BestTakeCount) + 1);

    engine::Files::StopWriter();
    engine::World::Reset();
    tumble::ClassStatics::ResetAll();
    engine::Preferences::Unload();
    fs::remove_all(dir);
}
BENCHMARK(BM_MissionCounterRaise)->Unit(benchmark::kMicrosecond);

}  // namespace
