#include "ai/AIFactory.h"

#include "ai/AI.h"
#include "ai/AIController1.h"
#include "ai/AIController2.h"
#include "ai/AIController3.h"
#include "core/GameModel.h"

namespace tumble {

AIFactory& AIFactory::GetInstance() {
    static AIFactory factory;
    return factory;
}

std::unique_ptr<AI> AIFactory::CreateAIController(AIRole& role) {
    switch (GameModel::GetInstance().selectMode) {
        case 3:
            return std::make_unique<AIController3>(role);
        case 4:
            return std::make_unique<AIController2>(role);
        default:
            return std::make_unique<AIController1>(role);
    }
}

}  // namespace tumble
