#pragma once
#include <vector>

#include "characters/GameConstants.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class Renderer;
}  // namespace engine

namespace tumble {

class Ragdoll;
class BodyEntity;

/// The root of a visible model (a skin). Binding parents the model to a ragdoll and re-skins its
/// renderers onto the ragdoll's bones, so the model bends with the physics.
///
/// Owned by the model's root object; BodySkin keeps a handle.
class RagdollModel : public engine::Component {
public:
    using Rigging = GameConstants::RigType;

    Rigging rigType = Rigging::AutoRig;
    bool replacesCharacter = false;
    bool clipInCustomize = false;
    bool allowHead = true;
    bool allowUpperBody = true;
    bool allowLowerBody = true;
    engine::Handle<engine::Object> partHead, partChest, partWaist, partHips;
    engine::Handle<engine::Object> partLeftArm, partLeftForearm, partLeftHand;
    engine::Handle<engine::Object> partLeftThigh, partLeftLeg, partLeftFoot;
    engine::Handle<engine::Object> partRightArm, partRightForearm, partRightHand;
    engine::Handle<engine::Object> partRightThigh, partRightLeg, partRightFoot;
    std::vector<engine::Handle<engine::Renderer>> texturedRenderers;

    void BindToRagdoll(Ragdoll& ragdoll);
    /// Gives the model its own bones back (the ragdoll is not needed).
    void Unbind(Ragdoll* ragdoll = nullptr);
    void UnbindBone(BodyEntity* segment, engine::Object* bone);
    void BindBone(BodyEntity& segment, engine::Object* bone);
};

}  // namespace tumble
