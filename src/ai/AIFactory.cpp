#include "ai/AIFactory.h"

#include "ai/AI.h"

namespace tumble {

AIFactory& AIFactory::GetInstance() {
    static AIFactory factory;
    return factory;
}

std::unique_ptr<AI> AIFactory::CreateAIController(AIRole& /*role*/) { return nullptr; }

}  // namespace tumble
