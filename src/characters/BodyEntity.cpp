/*
 * A segment record is usable only while its object, collider and rigid body all exist.
 */
#include "characters/BodyEntity.h"

#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

bool BodyEntity::valid() const { return transform && collider && rigidbody; }

}  // namespace tumble
