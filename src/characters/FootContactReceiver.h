#pragma once
#include "engine/Component.h"

namespace engine {
class Collision;
}

namespace tumble {

class IBody;

/// What the feet report their ongoing contacts to: the stage's trap, which lives in the arena
/// and implements this. The feet never name the arena's classes (characters sit below it): they
/// tell their body's match (MatchStage::footContact), which hands the contact on to the trap its
/// stage was built with.
///
/// Owned by its stage object.
class FootContactReceiver : public engine::Component {
public:
    /// An ongoing foot contact of the player's body (player set) or a bot's (bot set).
    virtual void OnMyCollisionStay(const engine::Collision& /*contact*/, IBody* /*player*/, IBody* /*bot*/) {}
};

}  // namespace tumble
