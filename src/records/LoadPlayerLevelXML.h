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

    static void ResetStatics();
};

}  // namespace tumble
