#pragma once
#include <optional>

#include "engine/Component.h"
#include "rewards/BuffDataInfo.h"

namespace tumble {

/// The capsule station's hand-over to the next match: the row it drew. Kept across scenes; the
/// player's body turns it into a live buff at its spawn and empties it, so one draw serves one
/// match.
class CapsuleStationController : public engine::Component {
public:
    static std::optional<BuffDataInfo> buyBuff;

    static void ResetStatics();
};

}  // namespace tumble
