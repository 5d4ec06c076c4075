/*
 * Gives a draw screen its camera and table readers, and holds a chosen component back until the
 * reads are done.
 */
#include "scenes/DrawSceneParts.h"

#include "core/Names.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "records/BuffDataLoader.h"
#include "records/LoadPlayerLevelXML.h"

namespace tumble::drawscene {

void AddCameraAndReaders(engine::Color sky) {
    engine::Object* readers = engine::Object::Create(names::kConfigReaders);
    // A table that already has rows is not read again.
    if (BuffDataLoader::buffList.empty()) readers->AddComponent<BuffDataLoader>();
    if (LoadPlayerLevelXML::madelList.empty()) readers->AddComponent<LoadPlayerLevelXML>();

    engine::Object* camera = engine::Object::Create(names::kMainCamera);
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = sky;
    cam->cullingMask = 0;
}

void StartWhenTablesRead::Update() {
    // Asked every frame until no read is pending. The component then switches itself off, so the
    // target is enabled once.
    if (XmlLoader::PendingReads() > 0) return;
    if (engine::Component* c = target.Get()) c->SetEnabled(true);
    SetEnabled(false);
}

}  // namespace tumble::drawscene
