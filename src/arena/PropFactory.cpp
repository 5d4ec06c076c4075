#include "arena/PropFactory.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<PropFactory> PropFactory::instance;
static const ClassStatics::Registrar kStaticsPropFactory{"PropFactory", &PropFactory::ResetStatics};

}  // namespace tumble
