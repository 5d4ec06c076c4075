#pragma once
#include <map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

/// The play area (the object "ground") and the area items and boxes appear in
/// ("BornPositionController"): both shrink with the floor as its outer rings fall.
///
/// One per stage, owned by the play-area object; `instance` is the one created last.
class SphereOfActivity : public engine::Component {
public:
    static engine::Handle<SphereOfActivity> instance;

    /// Ring number to the horizontal scale of both areas once that ring has gone.
    std::map<int, float> scaleMap;
    engine::Handle<engine::Object> mapcenter;          ///< the map's centre, set in the scene
    engine::Handle<engine::Object> propGroundPlane;    ///< the item and box spawn area
    engine::Handle<engine::Object> playerGroundPlane;  ///< the body spawn area: found, never scaled

    void Awake() override;
    void Start() override;
    /// For ring 11 or higher: both areas take the ring's horizontal scale (vertical 1) at once.
    void UpdateScale(int ring);
};

}  // namespace tumble
