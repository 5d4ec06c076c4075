#pragma once
#include "engine/Component.h"

namespace tumble {

/// The player character's root as the body reads it: whether this character is the tower's
/// display copy, which runs no physics of its own.
///
/// Owned by the character root object; the body keeps a handle.
class Role : public engine::Component {
public:
    bool isModel = false;
};

}  // namespace tumble
