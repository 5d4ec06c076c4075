/*
 * Dresses a ragdoll by instantiating model templates and binding them to it. Init only records the
 * template paths; nothing visible changes until ApplyPreset or one of the Rebind methods runs.
 * Body models go through BindToSkin2 and are remembered in this component's handles, while the hat
 * is parented to the head segment and remembered by the ragdoll.
 */
#include "characters/BodySkin.h"

#include "characters/Ragdoll.h"
#include "characters/RagdollModel.h"
#include "core/ClassStatics.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace tumble {

std::string BodySkin::sharedHatPrefab = "Prefabs/HumanHardHat";
static const ClassStatics::Registrar kStaticsBodySkin{"BodySkin", [] {
    BodySkin::sharedHatPrefab = "Prefabs/HumanHardHat";
}};

void BodySkin::OnEnable() { ragdoll = GetComponent<Ragdoll>(); }

// Looks again whenever the handle is empty, so the ragdoll may be added after this component was
// enabled.
Ragdoll* BodySkin::FindRagdoll() {
    if (!ragdoll) ragdoll = GetComponent<Ragdoll>();
    return ragdoll.Get();
}

void BodySkin::Init(std::string mainTemplate, std::string hatTemplate, std::string upperTemplate,
                    std::string lowerTemplate) {
    mainPrefab = std::move(mainTemplate);
    hatPrefab = std::move(hatTemplate);
    upperPrefab = std::move(upperTemplate);
    lowerPrefab = std::move(lowerTemplate);
}

void BodySkin::ApplyPreset(bool forceRebuild) {
    RebindMain(forceRebuild);
    RebindHead(false);
    RebindUpper(forceRebuild);
    RebindLower(forceRebuild);
}

// Unbinds while the model still exists, then clears the handle so that the Rebind methods see the
// slot as free.
void BodySkin::DropModel(engine::Handle<RagdollModel>& model) {
    if (RagdollModel* m = model.Get()) {
        m->Unbind(FindRagdoll());
        // Gone from the hierarchy now, so a rebind in the same frame never sees two bodies.
        m->object().SetActive(false);
        engine::Object::Destroy(&m->object());
    }
    model.Reset();
}

bool BodySkin::RebindMain(bool forceRebuild) {
    if (main && forceRebuild) DropModel(main);
    main = BindToSkin2(mainPrefab);
    return true;
}

bool BodySkin::RebindHead(bool /*forceRebuild*/) {
    // The character's own hat path only decides whether a hat is worn; the model itself comes from
    // sharedHatPrefab.
    if (hatPrefab.empty()) return false;
    Ragdoll* r = FindRagdoll();
    if (!r || !r->partHead.transform) return false;
    // A preset applied again (a skin change, the tower's model copy re-dressed) must not pile a
    // second hat on the first one.
    if (engine::Object* old = r->hat.Get()) {
        old->SetActive(false);
        engine::Object::Destroy(old);
        r->hat.Reset();
    }
    engine::Object* hat = engine::Assets::Instantiate(sharedHatPrefab, &r->partHead.transform->transform());
    if (!hat) return false;
    r->hat = hat;
    return true;
}

bool BodySkin::RebindUpper(bool forceRebuild) {
    // The drop comes before the allowUpper test, so a forced rebind with upper models disallowed
    // takes the old one off and returns false. Without force, a model already worn stays.
    // RebindLower follows the same rules.
    if (upper && forceRebuild) DropModel(upper);
    if (upper || !allowUpper || upperPrefab.empty()) return false;
    upper = BindToSkin2(upperPrefab);
    return true;
}

bool BodySkin::RebindLower(bool forceRebuild) {
    if (lower && forceRebuild) DropModel(lower);
    if (lower || !allowLower || lowerPrefab.empty()) return false;
    lower = BindToSkin2(lowerPrefab);
    return true;
}

// The caller gets null when the path is empty, there is no ragdoll, the template cannot be
// instantiated, or it lacks a RagdollModel.
RagdollModel* BodySkin::BindToSkin2(const std::string& templatePath) {
    Ragdoll* r = FindRagdoll();
    if (templatePath.empty() || !r) return nullptr;
    engine::Object* copy = engine::Assets::Instantiate(templatePath);
    if (!copy) return nullptr;
    auto* model = copy->GetComponent<RagdollModel>();
    if (!model) {
        engine::Log::Error("BodySkin", templatePath + " has no RagdollModel");
        // The copy is already in the scene, so it has to be destroyed or it would stay there
        // unbound.
        engine::Object::Destroy(copy);
        return nullptr;
    }
    model->BindToRagdoll(*r);
    return model;
}

}  // namespace tumble
