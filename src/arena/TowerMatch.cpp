#include "arena/TowerMatch.h"

#include "core/ClassStatics.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

TowerMatch* TowerMatch::current = nullptr;
static const ClassStatics::Registrar kStaticsTowerMatch{"TowerMatch", [] { TowerMatch::current = nullptr; }};

TowerMatch& TowerMatch::Get() {
    static TowerMatch idle;
    return current ? *current : idle;
}

engine::Vector3 TowerMatch::RandomPoint(engine::Object* area) const {
    return area ? area->transform().position() : engine::Vector3(0.0f);
}

}  // namespace tumble
