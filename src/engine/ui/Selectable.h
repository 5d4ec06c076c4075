#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Graphic;

/// Colours of a Selectable's tint transition (multiplied into the target graphic's tint).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
};

/// Base of the interactive widgets: interactable flag, hover and press state, colour tint.
///
/// The pointer handlers only track state and tint; derived widgets override them and call the
/// base first. A Selectable is interactable when its flag is set and no CanvasGroup above it
/// (up to one with ignoreParentGroups) is non-interactable. targetGraphic defaults to the
/// Graphic on the same object (taken at Awake). Owned by its object.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Flag and canvas groups together.
    bool IsInteractable() const;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;

    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    /// Applies the tint of the current state to the target graphic.
    void UpdateVisual();

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine::ui
