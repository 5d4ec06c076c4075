/*
 * Sets up the character side of a scene: Awake registers the templates, records the template names
 * to spawn from, prepares the player's body dressing and builds the bone weight painter. Map and
 * PaintWeights then forward to that painter. The instance handle and the dressing are static and
 * outlive a single holder, so ResetStatics clears both.
 */
#include "characters/Main.h"

#include "characters/CharacterTemplates.h"
#include "characters/RigPainter.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "records/BagXMLloadManager.h"

namespace tumble {

engine::Handle<Main> Main::instance;
static const ClassStatics::Registrar kStaticsMain{"Main", &Main::ResetStatics};

namespace {
constexpr const char* kTag = "Main";

// Only warns: set-up goes on with the missing name still stored.
void RequireTemplate(const std::string& path) {
    if (!engine::Assets::HasTemplate(path)) engine::Log::Warn(kTag, "template missing: " + path);
}
}  // namespace

Main::BodyTemplateDressing& Main::bodyDressing() {
    // Built on first call, so it is ready whatever the order in which other statics are
    // initialised.
    static BodyTemplateDressing dressing;
    return dressing;
}

void Main::ResetStatics() {
    instance.Reset();
    bodyDressing() = BodyTemplateDressing{};
}

// Looks the item up in the bag and returns an empty string when it is not there. The loop does not
// stop at a match, so of several entries with the same id the last one counts.
std::string Main::SkinTexturePath(int itemId) {
    const ShopItem* owned = nullptr;
    for (const auto& item : BagXMLloadManager::BagItemList)
        if (item && item->ItemId == itemId) owned = item.get();
    return owned ? std::string(names::kSkinTexturePrefix) + owned->iconPath : std::string();
}

void Main::Awake() {
    instance = this;
    // Comes before the RequireTemplate checks so that they see what it registers.
    RegisterCharacterTemplates();

    cameraPrefab = names::kGameCameraTemplate;
    bodyPrefab = names::kHumanDefaultBodyTemplate;
    const int skinItemId = engine::Preferences::GetInt("MyPlayerMode", 0);
    playerPrefab = names::kPlayerTemplate;
    aiPlayerPrefab = names::kAIPlayerTemplate;
    hatPrefab = names::kHumanHardHatTemplate;
    for (const std::string* path : {&cameraPrefab, &bodyPrefab, &playerPrefab, &aiPlayerPrefab, &hatPrefab})
        RequireTemplate(*path);

    BodyTemplateDressing& dressing = bodyDressing();
    // The dressing is static, so whatever an earlier Awake left is cleared first; otherwise a skin
    // no longer equipped would stay on.
    dressing.accessoriesOff = true;
    dressing.shownHead.clear();
    dressing.skinTexture.reset();
    dressing.skinMaterial.reset();
    if (skinItemId > 0) {
        // An equipped skin the bag does not hold (a lost or edited save) leaves the default look:
        // an empty path would strip the body's texture and show it plain white.
        const std::string path = SkinTexturePath(skinItemId);
        std::shared_ptr<engine::Image> texture = path.empty() ? nullptr : engine::Assets::Load<engine::Image>(path);
        if (texture)
            dressing.skinTexture = std::move(texture);
        else
            engine::Log::Warn(kTag, "skin item " + std::to_string(skinItemId) + " has no texture (\"" + path +
                                        "\"); the default body keeps its own");
    }

    aiBodyPrefab.clear();
    for (int i = 0; i < num; ++i)
        aiBodyPrefab.push_back(std::string(names::kAIBodyTemplatePrefix) + std::to_string(i < 4 ? i + 1 : 2));

    // The ragdoll template is built in code and always carries its Ragdoll with its bones.
    ragdollPrefab = names::kRagdollTemplate;
    RequireTemplate(ragdollPrefab);

    // Must stay last in Awake, since a missing node returns early and would skip any set-up placed
    // after it.
    engine::Transform* rigPlanes = transform().Find(names::kRigPlanes);
    if (!rigPlanes) {
        engine::Log::Warn(kTag, "no RigPlanes under the holder: re-skinning is off");
        return;
    }
    RigPainter* painter = GetComponent<RigPainter>();
    if (!painter) painter = object().AddComponent<RigPainter>();
    painter->BuildFromRagdollTemplate(*rigPlanes);
    boneWeights = painter;
}

// Without a painter the result is a default BoneWeight.
engine::BoneWeight Main::Map(const engine::Vector3& pos) {
    if (RigPainter* painter = boneWeights.Get()) return painter->Map(pos);
    return engine::BoneWeight{};
}

// Without a painter the caller's span is left untouched, so it must hold usable values beforehand.
void Main::PaintWeights(const engine::Vector3& pos, std::span<float> weights) const {
    if (const RigPainter* painter = boneWeights.Get()) painter->PaintWeights(pos, weights);
}

}  // namespace tumble
