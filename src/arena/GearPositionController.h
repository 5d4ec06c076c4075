#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

/// The floor-trap gear of one map root: which map's gear stage is used and which of its gear
/// tiles is offered next.
///
/// One per map root ("map1" to "map3"), owned by it. Main thread only.
class GearPositionController : public engine::Component {
public:
    /// The gear tiles a gear stage offers (children 0 to 8 of its first child).
    static constexpr int kGearTiles = 9;
    /// The gear tile's fill display of the match (it carries a GroundGearController).
    static engine::Handle<engine::Object> GroundGearSlider;

    /// The map gear has fired and is not ready again.
    bool isOpenSlider = false;
    /// The chosen map's gear stage; its first child holds the gear tiles.
    engine::Handle<engine::Object> gearStage;

    /// Selects the gear stage of map 1 to 3 (the child names::kGearStagePrefix + map of this
    /// root when there is one); other values keep the current map.
    void SetMap(int radom);
    /// Offers a random gear tile (index 0 to 8) of the gear stage.
    void ShowGearPosition();
    /// Starts the fired gear's effect; the map's floor controller times the cool-down.
    void beginCenterDown();

    int map() const { return map_; }
    /// The tile offered last, -1 before the first.
    int gearIndex() const { return gearIndex_; }
    /// Gears offered this match.
    int gearsShown() const { return gearsShown_; }

private:
    int map_ = 1;
    int gearIndex_ = -1;
    int gearsShown_ = 0;
};

}  // namespace tumble
