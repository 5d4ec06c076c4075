#pragma once
#include <vector>

#include "core/XmlLoader.h"
#include "records/BuffDataInfo.h"
#include "records/ShowBuffListInfo.h"

namespace tumble {

struct MadelLevelItem;

/// Reader of the buff table BuffData.xml (language folder) and the offers drawn from it by the
/// capsule station and the slot machine. Does not count for the loading screen.
///
/// Rows the match could never use are left out with a log line: a type outside 1 to 18 has no
/// buff class, and a row whose kind (timed or counted) differs from the kind its trigger point
/// asks for would show on the panel and do nothing for the money paid.
class BuffDataLoader : public XmlLoader {
public:
    static std::vector<BuffDataInfo> buffList;
    static int costgold;   ///< price of one capsule draw in gold
    static int costcandy;  ///< and in candy

    /// Empties the table and reads it again.
    void Init() override;
    /// Fills the table from the document; a bad attribute stops the reading at its row (the
    /// rows before it stay).
    static void AnalyzingXML(pugi::xml_document& document);

    /// Whether a row of this type and kind can ever be used: the spawn uses find their buff
    /// whatever its kind, speed and invincibility are asked for as timed at the start signal,
    /// and every other trigger asks for the counted kind.
    static bool KindCanTrigger(int type, bool timed);

    /// The rows offered for the selected mode (preference "PlayerGameModel") and the player's
    /// medal tier (1 without a medal level), in file order.
    static ShowBuffListInfo GetCanShowList();
    /// The same offer (the capsule station's candy draw asks through this one).
    static ShowBuffListInfo GetGoldBuffCanShowList();
    /// The medal level of the preference "MadelLevelId"; null when 0 or less or not found.
    static const MadelLevelItem* GetMadelLevelItem();

    static void ResetStatics();
};

}  // namespace tumble
