#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace tumble {

/// An older push-and-fall stage gear driven by its animator's integer "anim": a push block that
/// slides out and back, and a floor block that drops away for five seconds once a body has stood
/// on it for half a second. Its clips call back through the events it adds when it starts.
///
/// Owned by the gear's object; `instance` is a handle. The blocks are found by name.
class SceneController : public engine::Component {
public:
    static engine::Handle<SceneController> instance;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Object> fallBox;  ///< "Object025"
    engine::Handle<engine::Object> pushBox;  ///< "Box055"
    float stayTime = 0.0f;

    void Awake() override;
    void Start() override;
    void PushAnimation();
    void FallAnimation();
    /// A body stands on the floor block this frame.
    void stayOnBox57();

private:
    void SetAnim(int value);
    int Anim() const;
    void FallBoxCollider(bool on);
    void PushBoxCollider(bool on);
};

}  // namespace tumble
