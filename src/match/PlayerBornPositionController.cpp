#include "match/PlayerBornPositionController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<PlayerBornPositionController> PlayerBornPositionController::instance;
engine::Handle<BornPositionController> BornPositionController::instance;
static const ClassStatics::Registrar kStaticsPlayerBornPositionController{"PlayerBornPositionController", [] {
    PlayerBornPositionController::instance.Reset();
    BornPositionController::instance.Reset();
}};

engine::Vector3 PlayerBornPositionController::getPlayerBornPositionInScene() { return engine::Vector3(0.0f); }
engine::Vector3 PlayerBornPositionController::GetMapcenter1() const { return engine::Vector3(0.0f); }
void PlayerBornPositionController::setBornPlaneScale() {}
engine::Vector3 BornPositionController::getBornPositionInScene() { return engine::Vector3(0.0f); }
engine::Vector3 BornPositionController::GetMapcenter1() const { return engine::Vector3(0.0f); }

}  // namespace tumble
