/*
 * Creates the canvas object under the scene root, then adds the UIController component that the
 * caller gets back.
 */
#include "match/MatchHud.h"

#include "core/Names.h"
#include "engine/Object.h"
#include "match/UIController.h"

namespace tumble {

UIController& BuildMatchHud(engine::Object& sceneRoot) {
    engine::Object* canvas = engine::Object::Create(names::kCanvas, &sceneRoot.transform());
    return *canvas->AddComponent<UIController>();
}

}  // namespace tumble
