#pragma once
#include "engine/Component.h"

namespace tumble {

/// An empty component kept where an earlier life display sat; nothing calls it.
class BloodController : public engine::Component {
public:
    void UpdateBlood(int /*num*/) {}
};

}  // namespace tumble
