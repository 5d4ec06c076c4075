#include "arena/ArrowManager.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<ArrowManager> ArrowManager::instance;
static const ClassStatics::Registrar kStaticsArrowManager{"ArrowManager", [] {
    ArrowManager::instance.Reset();
}};

}  // namespace tumble
