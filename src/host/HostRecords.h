#pragma once
#include <memory>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class Object;
}

namespace tumble {

/// What the host services need of the saved records, which sit above them: the lifetime
/// statistics (the ad count writes one), the medal ladder and the gold balance (the login's
/// role report reads a level and the gold). Implemented in the records band and handed to CreateHostServices by the program
/// or run that starts the services. Main thread only.
class HostRecords {
public:
    virtual ~HostRecords() = default;
    /// Sets a lifetime statistic by field name (in memory; the statistics are saved at their own points).
    virtual void SetStatistic(std::string_view field, std::string_view value) = 0;
    /// The `level` of the medal row whose id is `madelId` (the last such row); 0 when no row has it.
    virtual int MedalLevelOf(int madelId) const = 0;
    /// The gold balance (the login's role report names it).
    virtual int Gold() const = 0;
};

/// The stand-in while no host services were started with records: nothing stored, every level and the gold 0.
class NoHostRecords final : public HostRecords {
public:
    void SetStatistic(std::string_view, std::string_view) override {}
    int MedalLevelOf(int) const override { return 0; }
    int Gold() const override { return 0; }
};

/// Keeps the records the host services were handed, on the login object that lives for the run.
/// Owned by its object.
class HostRecordsHolder : public engine::Component {
public:
    std::shared_ptr<HostRecords> records;

    /// The records of the started host services; the stand-in before they start.
    static HostRecords& Find();
};

}  // namespace tumble
