#pragma once
#include <memory>

namespace tumble {

class AI;
class AIRole;

/// Picks a bot's brain for the selected match mode.
class AIFactory {
public:
    static AIFactory& GetInstance();
    /// Mode 4 the gear-mode brain, 3 the tower-mode brain, any other the standard brain.
    std::unique_ptr<AI> CreateAIController(AIRole& role);
};

}  // namespace tumble
