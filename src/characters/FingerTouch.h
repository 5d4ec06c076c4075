#pragma once
#include "characters/MatchLinks.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace tumble {

/// The on-screen stick of a match: its drag sets the class-wide InputDirection that the player's
/// input controller reads every physics step, and its release throws the held ball. It also
/// carries the handlers of the hands, jump and stage-prop buttons.
///
/// Layout it relies on: this object's image is the touch area; its first child is the base (an
/// image whose pivot is its centre, whose rectangle defines the stick's units); the base's
/// first child is the knob. Owned by the touch area's object; `Instance` is a handle.
class FingerTouch : public engine::Component,
                    public engine::ui::IDragHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IPointerDownHandler {
public:
    engine::Handle<engine::ui::Image> fingerClickPanel;
    engine::Handle<engine::ui::Image> fingerContainer;
    engine::Handle<engine::ui::Image> fingerstick;
    /// The match's stick, set by Init when the ready count-down ends.
    static engine::Handle<FingerTouch> Instance;
    /// Stick deflection: x right, y up, z 0; length at most 1. Kept across matches.
    static engine::Vector3 InputDirection;
    /// Hop mode: while on the body jumps again whenever it may.
    static bool Jump;
    /// Set when a hand lets go of the stick (the keys released, a finger or the mouse lifted),
    /// not when a brain centres it; the player's input controller ends the walk there (no push
    /// carries the body on) and clears it at its next step.
    static bool LetGo;
    engine::Handle<engine::Camera> uicamera;
    float FingerSpeed = 0.5f;
    int m_Radius = 125;  ///< first limit of the deflection, in base half-sizes
    /// The match the stick's throw and buttons tell, handed over by whoever builds the touch
    /// panel; a stick nobody handed a match tells nobody.
    MatchLinks matchLinks;

    static void ResetStatics();

    void Init() { Instance = this; }
    /// Finds the layout, centres the stick and switches multi-touch off: the game is single-touch.
    void Start() override;

    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;

    /// Base hidden, no deflection, knob centred; no throw (the player mounted the tower).
    void ResetPosition();
    engine::Vector3 GetInputDirection() const { return InputDirection; }
    /// Not supported: logs an error.
    void SetContentAnchoredPosition(engine::Vector2 position);

    /// Raises or lowers both arms, unless the stage prop is carried.
    void LeftHandsButton();
    /// Toggles hop mode.
    void RightJumpButton();
    /// Picks up the stage's bomb.
    void UseStageProp();

    /// Sets the deflection from a stick position in base half-sizes (x right, y up) as a drag
    /// would, and moves the knob.
    void SetStickDirection(engine::Vector2 stick);
    /// The keyboard's or a pad's deflection: SetStickDirection, and in training a deflection
    /// other than zero counts as a drag of the stick.
    void Steer(engine::Vector2 stick);
    /// The throw a release of the stick asks for (the cannon while the tower is manned).
    void Throw();
    /// A pointer holds the stick (between its down and its up).
    bool held() const { return held_; }

private:
    void FindLayout();
    /// In training every move of the character is the guide's cue (its move step).
    void TellTrainingOfMove();
    void SetBaseVisible(bool visible);
    void PlaceKnob();
    engine::ui::RectTransform* BaseRect() const;
    bool held_ = false;
};

}  // namespace tumble
