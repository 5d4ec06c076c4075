// The player body's pick-up hook. It lives with the pick-ups because it reads the item's change
// of speed; the body itself sits below them and only declares the operation.
#include "arena/SpeedItem.h"
#include "characters/AbstractBodyController.h"
#include "characters/Body.h"

namespace tumble {

void Body::setSpeedAddition(SpeedItem* speedItem) {
    item = speedItem;
    if (AbstractBodyController* c = Controller()) c->speedAddition = speedItem ? speedItem->getChangeSpeed() : 0.0f;
}

}  // namespace tumble
