/*
 * Writes the statistics record when the app pauses or quits, provided the statistics service
 * exists. The first component to awake takes the shared handle, and both handlers check it before
 * saving.
 */
#include "records/StatisticalDataSaver.h"

#include "core/ClassStatics.h"
#include "engine/Object.h"
#include "records/StatisticalDataManager.h"

namespace tumble {

engine::Handle<StatisticalDataSaver> StatisticalDataSaver::instance;
static const ClassStatics::Registrar kStaticsStatisticalDataSaver{"StatisticalDataSaver", [] {
    StatisticalDataSaver::instance.Reset();
}};

void StatisticalDataSaver::Awake() {
    if (!instance) instance = this;
    engine::Object::DontDestroyOnLoad(&object());
}

void StatisticalDataSaver::OnApplicationPause(bool paused) {
    if (instance.Get() != this) return;
    // The engine also calls this on resume, with false, where nothing needs writing.
    if (paused && StatisticalDataManager::instance) StatisticalDataManager::instance->SaveStatisticalData();
}

void StatisticalDataSaver::OnApplicationQuit() {
    if (instance.Get() != this) return;
    if (StatisticalDataManager::instance) StatisticalDataManager::instance->SaveStatisticalData();
}

}  // namespace tumble
