#pragma once
#include "engine/Component.h"

namespace tumble {

/// Saves the lifetime statistics when the app is sent to the background or quits. Between the
/// match save points the record only lives in memory, and a phone may kill a paused app without
/// another call, so pausing is the last safe moment. Keeps its object across scene loads; a copy
/// made by a later pass through the boot scene stays idle, so one pause saves once.
class StatisticalDataSaver : public engine::Component {
public:
    static engine::Handle<StatisticalDataSaver> instance;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace tumble
