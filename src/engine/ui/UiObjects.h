#pragma once
#include <string>

#include "engine/Mathf.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace engine::ui {

/// Creates an object with a RectTransform under `parent` (nullptr: a root), anchored at the
/// parent's centre with the given size and anchored position. Convenience for builders and tests.
Object* CreateUiObject(std::string name, Transform* parent, Vector2 size = {100.0f, 100.0f}, Vector2 anchoredPosition = {0.0f, 0.0f});
/// Creates a root object with a Canvas (and its RectTransform).
Object* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);

}  // namespace engine::ui
