#include "records/RecordsForHost.h"

#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"

namespace tumble {

void RecordsForHost::SetStatistic(std::string_view field, std::string_view value) {
    if (StatisticalDataManager* manager = StatisticalDataManager::instance.Get()) manager->SetData(field, value);
}

int RecordsForHost::MedalLevelOf(int madelId) const {
    int level = 0;
    // The last row with the id counts, as the table may repeat one.
    for (const MadelLevelItem& row : LoadPlayerLevelXML::madelList)
        if (row.madelid == madelId) level = row.level;
    return level;
}

int RecordsForHost::Gold() const { return Wallet::Balance(Currency::Gold); }

}  // namespace tumble
