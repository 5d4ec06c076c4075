#include "match/StartGame.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<StartGame> StartGame::instance;
bool StartGame::disableInput = false;
static const ClassStatics::Registrar kStaticsStartGame{"StartGame", &StartGame::ResetStatics};

}  // namespace tumble
