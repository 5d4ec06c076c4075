#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

/// The HUD's column of buff chips: every buff of the match shows itself on a chip of its own
/// (icon, count or time left, what it does), so two or three bought buffs never hide each other.
/// A chip is made when a buff asks for one and stays that buff's for the match; the shown chips
/// stand one under the other from the column's top, in the order the buffs came alive, closing
/// up when one hides.
///
/// Owned by the column's object on the HUD; the chips are its children.
class BuffChips : public engine::Component {
public:
    /// Builds one chip under the column (the HUD's look) and returns it, hidden.
    std::function<engine::Object*(engine::Object& column)> makeChip;
    float pitch = 88.0f;  ///< canvas units from one chip's top to the next one's

    /// A new chip for one buff; nullptr without a builder.
    engine::Object* Take();
    /// The chips made so far, in the order they were taken.
    const std::vector<engine::Handle<engine::Object>>& chips() const { return chips_; }

    void LateUpdate() override;

private:
    std::vector<engine::Handle<engine::Object>> chips_;
};

}  // namespace tumble
