#include "match/CatchManager.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<CatchManager> CatchManager::instance;
static const ClassStatics::Registrar kStaticsCatchManager{"CatchManager", [] { CatchManager::instance.Reset(); }};

}  // namespace tumble
