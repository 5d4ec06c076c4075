#pragma once
#include <vector>

#include <pugixml.hpp>

#include "core/XmlLoader.h"

namespace tumble {

/// One row of the enlarge table: a size level, what it gives and what the next step costs.
struct StageAndBallItem {
    int id = 0;
    int type = 0;        ///< 1 size levels, 2 ball sizes
    int levelModel = 0;  ///< balls the player's character carries at this level
    int level = 0;
    float modeScale = 0.0f;      ///< ball size factor (1 = normal)
    float nextModeScale = 0.0f;  ///< the size the upgrade animation grows to
    float maxScale = 0.0f;       ///< size levels only
    int cost = 0;                ///< gold price of the step to the next level
};

/// Reader of the enlarge table (StageAndBallScaleXML.xml, packaged root). The size upgrade,
/// the balls and the aim scale by its rows; both lists live for the run. Counts for the loading
/// screen.
class LoadStageAndBallXML : public XmlLoader {
public:
    /// The last size level; the table's rows stop there.
    static constexpr int kMaxLevel = 40;
    /// Size levels (type 1), file order.
    static std::vector<StageAndBallItem> ballList1;
    /// Ball sizes (type 2), file order.
    static std::vector<StageAndBallItem> ballList2;

    void Init() override;
    void AnalyzingXML(pugi::xml_document& doc);

    /// modeScale of the first row with that id, or `missing` when no row has it.
    static float ModeScale(int id, float missing);
    /// The first size-level row with that id; nullptr when none.
    static const StageAndBallItem* FindLevel(int id);
    static void ResetStatics();
};

}  // namespace tumble
