#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace tumble {

/// A marker on ball templates: the ball's kind and the name of the template it came from.
/// Nothing reads it. Owned by its object.
class CanCatchInfo : public engine::Component {
public:
    int32_t type = 1;
    std::string prefabName;

    void Start() override { prefabName = name(); }
};

}  // namespace tumble
