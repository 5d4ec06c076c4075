#pragma once
#include "host/HostRecords.h"

namespace tumble {

/// The host services' way to the lifetime statistics (StatisticalDataManager::instance; nothing
/// stored while there is none) and the medal ladder (LoadPlayerLevelXML::madelList).
class RecordsForHost final : public HostRecords {
public:
    void SetStatistic(std::string_view field, std::string_view value) override;
    int MedalLevelOf(int madelId) const override;
    int Gold() const override;
};

}  // namespace tumble
