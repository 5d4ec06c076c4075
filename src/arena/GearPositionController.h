#pragma once
#include <string>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

/// The gear tile of one map root: which of its gear stage's nine candidate tiles is lit now,
/// its fill display, and the trap the tile sets off once a body has filled it.
///
/// One per map root ("map1" to "map3"), beside its SceneDownController, owned by it. The two
/// class-wide handles belong to the match scene, for the bots' brains: the tile shown now and the
/// one fill display, which the map the match plays also keeps as its own. Main thread only.
class GearPositionController : public engine::Component {
public:
    /// The match's random stream, handed over by the scene builder.
    MatchStream draws;
    /// The gear tiles a gear stage offers (children 0 to 8 of its first child).
    static constexpr int kGearTiles = 9;
    /// Sounds of the two traps (clip indices).
    static constexpr int kFloorTrapSound = 21;
    static constexpr int kPipeTrapSound = 23;

    /// The tile shown now, empty while none is armed (bot brains walk to it).
    static engine::Handle<engine::Object> GearStageModel;
    /// The gear tile's fill display of the match (it carries a GroundGearController).
    static engine::Handle<engine::Object> GroundGearSlider;

    /// The stage is busy: a trap runs or the tower pad was just filled. While it is set no
    /// body fills the tile or the tower pad.
    bool isOpenSlider = false;
    /// The chosen map's gear stage ("map<n>/floor1"); its first child holds the tiles.
    engine::Handle<engine::Object> gearStage;
    /// Index (0 to 8) of the tile shown now, -1 before the first.
    int randomGear = -1;
    /// Resource path of the fill display's template.
    std::string sliderG;
    /// The fill display this map made for its match (the one GroundGearSlider names); the match's
    /// fill is measured on it.
    engine::Handle<engine::Object> fillDisplay;

    /// Selects the gear stage of map 1 to 3 (other values keep the current one) and makes the
    /// match's fill display when there is none yet.
    void SetMap(int rad);
    /// Lights a random tile of the gear stage and moves the fill display onto it.
    void ShowGearPosition();
    /// The tile is full: it goes out and the map's trap runs (the water pipe on map 2, the
    /// floor trap elsewhere).
    void beginCenterDown();

    int map() const { return map_; }
    int gearIndex() const { return randomGear; }
    /// Tiles shown this match.
    int gearsShown() const { return gearsShown_; }

private:
    int map_ = 1;
    int gearsShown_ = 0;
};

}  // namespace tumble
