#include "ai/AILogic.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<AILogic> AILogic::Instance;
static const ClassStatics::Registrar kStaticsAILogic{"AILogic", &AILogic::ResetStatics};

void AILogic::Init(const std::vector<int>& list) {
    Instance = this;
    scoreSlots = list;
}

}  // namespace tumble
