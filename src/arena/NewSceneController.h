#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace tumble {

/// The newer push-and-fall stage gear, driven by its animator's integer "animation" (2 rest,
/// 3 push, 4 fall, 5 fall back); its blocks are "pzt1" (falls) and "pzt2" (pushes).
///
/// Owned by the gear's object; `instance` is a handle.
class NewSceneController : public engine::Component {
public:
    static engine::Handle<NewSceneController> instance;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Object> fallBox;
    engine::Handle<engine::Object> pushBox;
    float stayTime = 0.0f;

    void Awake() override;
    void Start() override;
    /// Keyboard builds: T, Y, U, I set "animation" to 2, 3, 4, 5.
    void Update() override;
    void PushAnimation();
    void FallAnimation();
    void stayOnBox57();

private:
    void SetAnimation(int value);
    void FallBoxCollider(bool on);
};

}  // namespace tumble
