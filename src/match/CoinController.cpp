#include "match/CoinController.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace tumble {

void CoinController::Update() {
    engine::Transform& t = transform();
    // The forward direction read as Euler angles makes the coin tumble as well as turn.
    t.Rotate(t.forward() * (kDegreesPerSecond * engine::Time::deltaTime()), false);
}

}  // namespace tumble
