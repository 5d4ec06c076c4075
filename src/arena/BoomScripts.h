#pragma once
#include "engine/Component.h"

namespace tumble {

/// A character's part in the stage's bombs: which character the bomb's blast belongs to. The
/// blast itself comes with the arena; until then the component only carries the owner.
///
/// Owned by the character's ball object.
class BoomScripts : public engine::Component {
public:
    /// The bot index 0 to 3 (4 the player).
    int isPlayer = 0;
};

}  // namespace tumble
