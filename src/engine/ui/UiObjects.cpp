/*
 * Builds ready-made interface objects, adding the RectTransform before anything that is set on it
 * or placed beside it.
 */
#include "engine/ui/UiObjects.h"

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Object* CreateUiObject(std::string name, Transform* parent, Vector2 size, Vector2 anchoredPosition) {
    Object* o = Object::Create(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return o;
}

Object* CreateCanvas(std::string name, int sortingOrder) {
    Object* o = Object::Create(std::move(name));
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    // Runs once the rectangle, canvas and sorting order are in place, before the caller receives
    // the object.
    Canvas::UpdateLayout();
    return o;
}

}  // namespace engine::ui
