/*
 * Resets the class-wide state of Logic, then that of StartGame.
 */
#include "match/Logic.h"
#include "match/StartGame.h"
#include "scenes/GameStatics.h"

namespace tumble {

void ResetMatchStatics() {
    Logic::ResetStatics();
    StartGame::ResetStatics();
}

}  // namespace tumble
