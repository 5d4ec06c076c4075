#include "scenes/DrawSceneParts.h"

#include "core/Names.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjects.h"
#include "records/BuffDataLoader.h"
#include "records/LoadPlayerLevelXML.h"

namespace tumble::drawscene {

engine::Object* Panel(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                      engine::Color colour, bool takesClicks) {
    engine::Object* o = engine::ui::CreateUiObject(std::move(name), &parent.transform(), size, position);
    auto* image = o->AddComponent<engine::ui::Image>();
    image->SetColor(colour);
    image->raycastTarget = takesClicks;
    return o;
}

engine::ui::Text* Label(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                        int fontSize, const std::string& text, engine::Color colour, engine::ui::TextAnchor alignment) {
    engine::Object* o = engine::ui::CreateUiObject(std::move(name), &parent.transform(), size, position);
    auto* label = o->AddComponent<engine::ui::Text>();
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->supportRichText = false;
    label->raycastTarget = false;
    label->SetColor(colour);
    label->SetText(text);
    return label;
}

engine::ui::Button* Button(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                           engine::Color colour, const std::string& label, int fontSize) {
    engine::Object* o = Panel(parent, std::move(name), size, position, colour);
    Label(*o, "Text", size, {0.0f, 0.0f}, fontSize, label, engine::Color(0.22f, 0.14f, 0.40f));
    return o->AddComponent<engine::ui::Button>();
}

void AddCameraAndReaders(engine::Color sky) {
    engine::Object* readers = engine::Object::Create(names::kConfigReaders);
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
    if (XmlLoader::PendingReads() > 0) return;
    if (engine::Component* c = target.Get()) c->SetEnabled(true);
    SetEnabled(false);
}

}  // namespace tumble::drawscene
