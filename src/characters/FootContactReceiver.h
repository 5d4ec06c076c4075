#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Collision;
}

namespace tumble {

class IBody;

/// What the feet report their ongoing contacts to: the stage's trap, which lives in the arena
/// and implements this. The feet never name the arena's classes (characters sit below it).
///
/// Owned by its stage object; `current` is set by the receiver when it wakes and is empty on
/// stages without one.
class FootContactReceiver : public engine::Component {
public:
    static engine::Handle<FootContactReceiver> current;

    /// An ongoing foot contact of the player's body (player set) or a bot's (bot set).
    virtual void OnMyCollisionStay(const engine::Collision& /*contact*/, IBody* /*player*/, IBody* /*bot*/) {}
};

}  // namespace tumble
