#pragma once

namespace tumble {

/// The live buffs of one body, as the body and the hit rules ask them. The arena keeps the buffs
/// themselves, which are made of its buff classes, and answers through this; a body without a
/// live buff has none and answers no to both.
///
/// Owned by the body (`Body::buffs`); made by the arena when the body's first buff comes alive.
class BodyBuffs {
public:
    virtual ~BodyBuffs() = default;
    /// One use of the first live buff of the type and kind (timed or counted); false, and
    /// nothing changes, when the body has none.
    virtual bool TryConsume(int type, bool isContinued) = 0;
    /// Whether that buff ends now that a use ended away from its trigger; false when none.
    virtual bool CheckCanConceal(int type, bool isContinued) = 0;
};

}  // namespace tumble
