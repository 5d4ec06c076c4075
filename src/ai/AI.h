#pragma once
#include <functional>

namespace tumble {

class AIRole;

/// A bot's brain: a plain object owned by its AIRole that decides once per frame where the bot
/// walks, which way it faces and when it throws. The concrete brains derive from it.
class AI {
public:
    using DelegateColliderMagicBox = std::function<void()>;
    virtual ~AI() = default;
    /// The first plan, at GO.
    virtual void StartAI() {}
    /// One frame of thinking.
    virtual void DoUpdate() {}
    /// Binds OnColliderMagicBox.
    virtual void InitDelegate() {}
    /// The bot took a ball from a magic box.
    DelegateColliderMagicBox OnColliderMagicBox;
};

}  // namespace tumble
