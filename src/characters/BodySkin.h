#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

class Ragdoll;
class RagdollModel;

/// Owns the visible models of one character: the main body, the hat and the optional upper and
/// lower body. Templates are asset paths ("Prefabs/HumanDefaultBody"); an empty path means none.
///
/// Owned by the ragdoll's object; the role keeps a handle.
class BodySkin : public engine::Component {
public:
    /// The shared hat every hatted character wears, whatever its own hat template names.
    static std::string sharedHatPrefab;

    engine::Handle<Ragdoll> ragdoll;
    engine::Handle<RagdollModel> main;
    engine::Handle<RagdollModel> head;  ///< unused: the hat is the ragdoll's `hat`
    engine::Handle<RagdollModel> upper;
    engine::Handle<RagdollModel> lower;
    bool allowUpper = false;
    bool allowLower = false;
    std::string mainPrefab, hatPrefab, upperPrefab, lowerPrefab;

    void OnEnable() override;

    void Init(std::string mainTemplate, std::string hatTemplate, std::string upperTemplate,
              std::string lowerTemplate);
    /// Rebinds every model (main, hat, upper, lower in this order).
    void ApplyPreset(bool forceRebuild);
    bool RebindMain(bool forceRebuild);
    /// Puts the shared hat on the head. A hat already worn is replaced, so applying a preset
    /// again never stacks hats.
    bool RebindHead(bool forceRebuild);
    bool RebindUpper(bool forceRebuild);
    bool RebindLower(bool forceRebuild);
    /// A free copy of the template at its own pose, bound onto `ragdoll`; empty on failure.
    RagdollModel* BindToSkin2(const std::string& templatePath);

private:
    Ragdoll* FindRagdoll();
    void DropModel(engine::Handle<RagdollModel>& model);
};

}  // namespace tumble
