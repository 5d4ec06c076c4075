/*
 * Holds the class-wide `current` handle and registers with ClassStatics a function that clears it.
 */
#include "characters/FootContactReceiver.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<FootContactReceiver> FootContactReceiver::current;
static const ClassStatics::Registrar kStaticsFootContactReceiver{"FootContactReceiver", [] {
    FootContactReceiver::current.Reset();
}};

}  // namespace tumble
