#pragma once
#include "engine/Component.h"

namespace tumble {

/// The floating gain text ("+25") that rises, fades and removes itself.
class TextUpMoveController : public engine::Component {
public:
    void SetGoldNumToTextUp(int n);
};

}  // namespace tumble
