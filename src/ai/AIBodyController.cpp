#include "ai/AIBodyController.h"

namespace tumble {

void AIBodyController::OnEnable() {}
void AIBodyController::HandleInput(float, float, float, float, float, float, bool, bool, bool) {}
bool AIBodyController::GetJump() const { return false; }
float AIBodyController::FilterAxisAcceleration(float currentValue, float /*desiredValue*/) const { return currentValue; }

}  // namespace tumble
