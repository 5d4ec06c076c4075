#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

/// The row of life pips over a character's head in the modes with few lives: built once from
/// the character's lives, one pip hidden for every life lost. Pips are never shown again.
///
/// Owned by the name tag's life object (the ragdoll's PlayerLife); the ragdoll keeps a handle.
class PlayerLifeController : public engine::Component {
public:
    int totalLife = 0;  ///< pips in the row
    int lifeNum = 3;    ///< lives shown
    float offsetX = 0.3f;  ///< half the distance between two pips
    std::vector<engine::Handle<engine::Object>> listlife;  ///< the pips, left to right
    bool isInit = false;

    /// Builds the row from the lives of the PlayerInfo above; once.
    void InitBlood();
    void SetLifeNum(int n);
    /// Hides every pip beyond the first t.
    void SetPlayerLifeNum(int t);
};

}  // namespace tumble
