#pragma once
#include <optional>

#include "arena/PropDataInfo.h"
#include "engine/Component.h"

namespace tumble {

class IBody;

/// A pick-up item on the stage floor. Each touch rolls its effect anew for the body that
/// touched it (the player's luck buff tilts the roll towards helpful items); the hit rules then
/// apply the effect, and the body's walking speed takes changeSpeed. An item that falls out of
/// the world goes back to the item factory.
///
/// Owned by the item object, which the item factory owns.
class SpeedItem : public engine::Component {
public:
    static constexpr float kFallOutHeight = -15.0f;
    static constexpr float kNoRowTime = 1.0f;  ///< s of effect for a type the table lacks

    int type = 1;
    float baseSpeed = 1.0f;    ///< size of the speed change of types 1 and 2
    float changeSpeed = 1.0f;  ///< speed term handed to the body that takes the item
    float effectTime = 5.0f;   ///< s
    std::optional<PropDataInfo> propInfo;  ///< the row of the current type, once found

    float getChangeSpeed() const { return changeSpeed; }
    /// Rolls the type for this body and sets it. A roll that finds no type keeps the current one.
    void randomType(IBody& body);
    /// type, changeSpeed and effectTime for `t`; an unknown type changes nothing.
    void SetItemType(int t);
    /// Fallen below kFallOutHeight: back to the factory.
    void Update() override;
};

}  // namespace tumble
