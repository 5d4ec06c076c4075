#include "ai/AIStartGame.h"

#include "core/ClassStatics.h"

namespace tumble {

bool AIStartGame::disableInput = false;
static const ClassStatics::Registrar kStaticsAIStartGame{"AIStartGame", &AIStartGame::ResetStatics};

}  // namespace tumble
