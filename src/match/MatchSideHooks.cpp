#include "match/MatchSideHooks.h"

#include "core/MatchCamera.h"
#include "match/GameController.h"
#include "match/NewPlayerHelpController.h"

namespace tumble {

namespace {

// The cameras of the scene's match and training controllers, each nullptr while its controller
// is absent.
class ControllerCameras final : public MatchCameraSource {
public:
    engine::Camera* MatchCamera() const override {
        const GameController* game = GameController::Instance.Get();
        return game ? game->mainCamera.Get() : nullptr;
    }
    engine::Camera* TrainingCamera() const override {
        const NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
        return help ? help->mainCamera.Get() : nullptr;
    }
};

}  // namespace

const MatchCameraSource& MatchSideCameras() {
    static const ControllerCameras cameras;
    return cameras;
}

}  // namespace tumble
