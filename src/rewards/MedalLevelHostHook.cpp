// The channel login's role report reads the medal table through the host hooks: the host layer
// sits below the medal code.
#include "host/HostHooks.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"

namespace tumble {
namespace {
const HostHooks::Installer kHostHooksMedalLevel{[](HostHooks& hooks) {
    hooks.medalLevelOf = [](int madelId) {
        int level = 0;
        // The last row with the id counts, as the table may repeat one.
        for (const MadelLevelItem& row : LoadPlayerLevelXML::madelList)
            if (row.madelid == madelId) level = row.level;
        return level;
    };
}};
}  // namespace
}  // namespace tumble
