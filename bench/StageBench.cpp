// Costs of a match stage: building scene 2 (three map floors, scenery, the match objects) and one
// frame of the built stage with its static floor and no characters.
#include <benchmark/benchmark.h>

#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "scenes/Scenes.h"

namespace {

void LoadStage() {
    tumble::ClassStatics::ResetAll();
    engine::World::Reset();
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(tumble::names::kStage1Index);
}

void BM_StageBuild(benchmark::State& state) {
    engine::Log::ClearSinks();
    for (auto _ : state) LoadStage();
    engine::World::Reset();
    tumble::ClassStatics::ResetAll();
}
BENCHMARK(BM_StageBuild)->Unit(benchmark::kMillisecond);

void BM_StageFrame(benchmark::State& state) {
    engine::Log::ClearSinks();
    LoadStage();
    for (int i = 0; i < 10; ++i) engine::World::Frame(0.02f);
    for (auto _ : state) engine::World::Frame(0.02f);
    engine::World::Reset();
    tumble::ClassStatics::ResetAll();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
