#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

/// A dropped water pipe's life: it passes through the arena's magic boxes and items, and 8 s
/// after it was made it is hidden and put back at the world origin.
/// Owned by the pipe (the "pre/waterpipe" template); its delayed call ends with it.
class DeystoryWaterPipe : public engine::Component {
public:
    static constexpr float kLife = 8.0f;  ///< s of game time

    std::vector<engine::Handle<engine::Object>> magicBoxes;  ///< found when the pipe is made
    std::vector<engine::Handle<engine::Object>> items;

    void Awake() override;
    void Start() override;

private:
    void restePostion();
};

}  // namespace tumble
