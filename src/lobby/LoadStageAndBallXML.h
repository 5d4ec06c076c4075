#pragma once
#include <vector>

namespace tumble {

/// One row of the enlarge table: a size level and the scale it gives.
struct StageAndBallItem {
    int id = 0;
    float modeScale = 0.0f;
};

/// The enlarge table the size upgrade reads and the balls and the aim scale by. Its reader comes
/// with the size upgrade; until then the table is empty, and every size level answers as a level
/// without a row. Class-wide so it outlives the scene that read it.
class LoadStageAndBallXML {
public:
    /// The rows of the player's ball and stage sizes, in file order.
    static std::vector<StageAndBallItem> ballList1;

    /// modeScale of the first row with that id, or `missing` when no row has it.
    static float ModeScale(int id, float missing);
    static void ResetStatics();
};

}  // namespace tumble
