/*
 * Dresses the menu's preview models from the stored equip keys and ends expired trials on the way.
 * Start draws both looks; if the catalogue was still empty then, Update draws them once more when
 * items appear. SetPlaymode and SetStagemode take their id from EquippedAfterTrial, which may
 * rewrite the preferences, then look up the catalogue item and switch child objects or the
 * texture.
 */
#include "lobby/MainPlayAndStageController.h"

#include <string>

#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "records/ShopItem.h"
#include "records/ShopXMLloadManager.h"

namespace tumble {

engine::Handle<MainPlayAndStageController> MainPlayAndStageController::instance;
static const ClassStatics::Registrar kStaticsMainPlayAndStageController{"MainPlayAndStageController",
                                                                        &MainPlayAndStageController::ResetStatics};

namespace {

constexpr const char* kTag = "MenuPreview";

engine::Object* Child(engine::Object* parent, int index) {
    // A null parent and an index out of range both give null, so lookups can be chained and
    // checked once.
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

}  // namespace

void MainPlayAndStageController::Awake() { instance = this; }

void MainPlayAndStageController::Start() {
    SetPlaymode();
    SetStagemode();
    // With an empty catalogue the two calls above found no item, so Update has to repeat them.
    waitingForCatalogue_ = ShopXMLloadManager::shopitemlist.empty();
}

void MainPlayAndStageController::Update() {
    if (!waitingForCatalogue_ || ShopXMLloadManager::shopitemlist.empty()) return;
    waitingForCatalogue_ = false;
    SetPlaymode();
    SetStagemode();
}

int MainPlayAndStageController::EquippedAfterTrial(const char* equipKey, const char* oldKey, const char* timesKey) {
    using engine::Preferences;
    // Example: equipped 12, old 5 and times 1 return 5 and leave equipped 5, old 0 and times 0.
    // With times 3 the trial still runs and 12 is returned.
    const int old = Preferences::GetInt(oldKey, 0);
    if (old <= 0 || Preferences::GetInt(timesKey, 0) != 1) return Preferences::GetInt(equipKey, 0);
    // The trial item must not stay equipped for the matches after its last one: the owned item
    // it replaced comes back, and nothing is left that could end a trial a second time.
    Preferences::SetInt(equipKey, old);
    Preferences::SetInt(timesKey, 0);
    Preferences::SetInt(oldKey, 0);
    engine::Log::Info(kTag, std::string("trial over: ") + equipKey + " back to " + std::to_string(old));
    return old;
}

void MainPlayAndStageController::SetPlaymode() {
    // The trial is settled before the model and the item are checked, so the keys are put right
    // even when nothing can be drawn.
    const int id = EquippedAfterTrial("MyPlayerMode", "OldPlayerMode", "PlayerModeTimes");
    engine::Object* model = playmode.Get();
    const std::shared_ptr<ShopItem> item = GetPlayerUseItem(id);
    if (!model || !item) return;

    // All head looks go off first; a skin with modeHead 1 turns its own on again below.
    for (int i = 2; i < model->transform().childCount(); ++i) Child(model, i)->SetActive(false);
    engine::Object* body = Child(model, 1);
    engine::Renderer* renderer = body ? body->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
    const std::string path = names::kSkinTexturePrefix + item->iconPath;
    // A missing texture leaves the previous one on the mesh, and the head look is still switched.
    if (auto texture = engine::Assets::Load<engine::Image>(path); !texture) {
        engine::Log::Warn(kTag, "no skin texture " + path + " for the preview");
    } else if (renderer) {
        renderer->material()->mainTexture = texture;
    }
    if (item->modeHead == 1) {
        if (engine::Transform* head = model->transform().Find(item->headpath)) head->object().SetActive(true);
    }
}

void MainPlayAndStageController::SetStagemode() {
    const int id = EquippedAfterTrial("MyStageMode", "OldStageMode", "StageModeTimes");
    engine::Object* looks = Child(stagemode.Get(), 0);
    const std::shared_ptr<ShopItem> item = GetPlayerUseItem(id);
    if (!looks || !item) return;

    // Every look is hidden before the wanted one is shown, so an iconPath without a matching child
    // leaves the stand empty.
    for (engine::Transform* look : looks->transform().children()) look->object().SetActive(false);
    if (engine::Transform* shown = looks->transform().Find(item->iconPath)) shown->object().SetActive(true);
}

std::shared_ptr<ShopItem> MainPlayAndStageController::GetPlayerUseItem(int itemid) {
    for (const auto& item : ShopXMLloadManager::shopitemlist)
        if (item && item->ItemId == itemid) return item;
    return nullptr;
}

void MainPlayAndStageController::ResetStatics() { instance.Reset(); }

}  // namespace tumble
