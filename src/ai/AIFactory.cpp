/*
 * Turns a match mode number into one of three brains, passing each the bot's role and the shared
 * random stream; the factory keeps no state, so one instance serves a whole roster.
 */
#include "ai/AIFactory.h"

#include "ai/AI.h"
#include "ai/AIController1.h"
#include "ai/AIController2.h"
#include "ai/AIController3.h"

namespace tumble {

AIFactory& AIFactory::GetInstance() {
    static AIFactory factory;
    return factory;
}

std::unique_ptr<AI> AIFactory::CreateAIController(AIRole& role, int mode, std::shared_ptr<engine::Random> draws) {
    switch (mode) {
        case 3:
            return std::make_unique<AIController3>(role, std::move(draws));
        case 4:
            return std::make_unique<AIController2>(role, std::move(draws));
        default:
            return std::make_unique<AIController1>(role, std::move(draws));
    }
}

}  // namespace tumble
