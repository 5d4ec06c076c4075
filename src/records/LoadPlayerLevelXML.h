#pragma once
#include <vector>

#include "core/XmlLoader.h"
#include "records/MadelLevelItem.h"

namespace tumble {

/// Reader of LevelMadel.xml (packaged root). The ladder lives for the run and is read directly.
class LoadPlayerLevelXML : public XmlLoader {
public:
    static std::vector<MadelLevelItem> madelList;

    void Init() override;
    /// Empties the ladder and refills it in file order; counts for the loading screen.
    void AnalyzingXML(pugi::xml_document& xDoc);

    /// First row with the id; nullptr when none. Valid until the ladder is refilled.
    static const MadelLevelItem* FindByMadelId(int madelid);
    /// The player's current level: the row of preference "MadelLevelId"; nullptr when it is 0 or
    /// below or no row has it.
    static const MadelLevelItem* GetMadelLevelItem();
    /// The strength maximum of the player's current level. A save without a medal level, or with
    /// one the ladder lacks, plays at the ladder's first row; 0 only when the ladder is empty.
    static int PlayerMaxStrength();

    static void ResetStatics();
};

}  // namespace tumble
