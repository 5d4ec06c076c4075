/*
 * Chooses between the training and match cameras, and gives the camera source to the props that
 * face it.
 */
#include "core/MatchCamera.h"

#include "core/Billborad.h"
#include "core/GameData.h"
#include "core/LookAtMainCamera.h"
#include "engine/Object.h"

namespace tumble {

engine::Camera* MatchCameraSource::Current() const {
    // The flag is read on every call, so the answer follows a change of mode.
    return GameData::IsNewPlayerHelp ? TrainingCamera() : MatchCamera();
}

const std::shared_ptr<const MatchCameraSource>& MatchCameraSource::None() {
    // Holds no state: both answers are the default nullptr.
    static const std::shared_ptr<const MatchCameraSource> none = std::make_shared<const MatchCameraSource>();
    return none;
}

void HandMatchCamera(engine::Object& root, const std::shared_ptr<const MatchCameraSource>& source) {
    // Each prop shares ownership of the source, replacing the one it held.
    for (Billborad* prop : root.GetComponentsInChildren<Billborad>(true)) prop->cameras = source;
    for (LookAtMainCamera* prop : root.GetComponentsInChildren<LookAtMainCamera>(true)) prop->cameras = source;
}

}  // namespace tumble
