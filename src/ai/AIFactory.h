#pragma once
#include <memory>

namespace engine {
class Random;
}

namespace tumble {

class AI;
class AIRole;

/// Picks a bot's brain for the mode its match plays.
class AIFactory {
public:
    static AIFactory& GetInstance();
    /// Mode 4 the gear-mode brain, 3 the tower-mode brain, any other the standard brain; the
    /// brain draws from `draws`, the match's stream (none: one of its own).
    std::unique_ptr<AI> CreateAIController(AIRole& role, int mode, std::shared_ptr<engine::Random> draws);
};

}  // namespace tumble
