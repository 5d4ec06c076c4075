/*
 * Picks the tile that bodies have to fill and starts the trap once it is full. SetMap comes first,
 * since it finds the gear stage and makes or adopts the shared fill display. ShowGearPosition then
 * lights a tile, publishes it in GearStageModel and hangs the display on it. beginCenterDown takes
 * that tile away again and hands it to the floor controller for the trap.
 */
#include "arena/GearPositionController.h"

#include <string>

#include "arena/SceneDownController.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace tumble {

engine::Handle<engine::Object> GearPositionController::GearStageModel;
engine::Handle<engine::Object> GearPositionController::GroundGearSlider;
static const ClassStatics::Registrar kStaticsGearPositionController{"GearPositionController", [] {
    GearPositionController::GearStageModel.Reset();
    GearPositionController::GroundGearSlider.Reset();
}};

namespace {
constexpr const char* kTag = "Gear";
}

void GearPositionController::SetMap(int rad) {
    if (rad >= 1 && rad <= 3) {
        map_ = rad;
        const std::string root = names::kMapRootPrefix + std::to_string(rad);
        // Our own root may still be hidden when the match picks it.
        engine::Transform* stage = name() == root ? transform().Find(names::kGearStage) : nullptr;
        engine::Object* found = stage ? &stage->object() : engine::Object::Find(root + "/" + names::kGearStage);
        // A failed search keeps the previous gear stage instead of emptying the handle.
        if (found) gearStage = found;
    }
    engine::Log::Info(kTag, "ppp" + (gearStage ? gearStage->name() : std::string("(none)")));
    if (sliderG.empty()) sliderG = names::kGearSliderTemplate;
    // The display is shared by the class, so a later call adopts the existing one and no second
    // copy is made.
    if (GroundGearSlider) {
        fillDisplay = GroundGearSlider;
        return;
    }
    if (engine::Object* display = engine::Assets::Instantiate(sliderG)) {
        display->SetActive(false);
        GroundGearSlider = display;
        fillDisplay = display;
    }
}

void GearPositionController::ShowGearPosition() {
    // The upper bound is excluded, giving 0 to 8. The draw and the count below happen even when no
    // stage is found, so the random stream advances by the same amount either way.
    randomGear = draws.Draws().Range(0, kGearTiles);
    ++gearsShown_;
    engine::Object* stage = gearStage.Get();
    if (!stage || stage->transform().childCount() == 0) {
        engine::Log::Warn(kTag, name() + " has no gear stage to show a tile on");
        return;
    }
    engine::Transform& tiles = *stage->transform().GetChild(0);
    // A stage with fewer tiles than the drawn index shows nothing this time, and GearStageModel
    // keeps its value.
    if (randomGear >= tiles.childCount()) return;
    tiles.object().SetActive(true);
    engine::Object& tile = tiles.GetChild(randomGear)->object();
    tile.SetActive(true);
    // beginCenterDown destroys the tile's collider, so a tile drawn a second time needs a new one.
    if (!tile.GetComponent<engine::BoxCollider>()) tile.AddComponent<engine::BoxCollider>();
    GearStageModel = &tile;
    if (engine::Object* display = GroundGearSlider.Get()) {
        display->transform().SetParent(&tile.transform(), false);
        display->transform().SetLocalPosition(engine::Vector3(0.0f));
    }
}

void GearPositionController::beginCenterDown() {
    isOpenSlider = true;
    // The pointer is taken before the handle is emptied, because the trap still needs to know
    // which tile set it off. The fill display hangs under the tile and disappears with it.
    engine::Object* tile = GearStageModel.Get();
    if (tile) {
        tile->SetActive(false);
        if (auto* box = tile->GetComponent<engine::BoxCollider>()) engine::Object::Destroy(box);
    }
    // A hidden tile is no tile: the bots stop walking to it until the next one is shown.
    GearStageModel.Reset();
    SceneDownController* floors = GetComponent<SceneDownController>();
    const bool pipe = map_ == 2;
    if (floors) {
        if (pipe)
            floors->RandomWaterPipe(tile);
        else
            floors->RandomGroundThreeStage(tile);
    }
    if (AudioController* audio = AudioController::instance.Get())
        audio->PlayAudioAtGameScene(pipe ? kPipeTrapSound : kFloorTrapSound, &object());
}

}  // namespace tumble
