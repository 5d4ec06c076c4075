#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Camera;
class Object;
class Transform;
}  // namespace engine

namespace tumble {

class UIController;

/// GoldSystemController's twin for coin effects placed in the world: it steers their particles
/// to the match HUD's coin icon the same way.
///
/// Owned by the effect object, beside its particle system.
class GoldWorldPos : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> par;
    std::vector<engine::Particle> arrPar;
    int arrCount = 0;
    engine::Handle<UIController> uiController;
    engine::Handle<engine::Object> target;
    float speed = 1.0f;
    engine::Handle<engine::Camera> camera;
    engine::Vector3 pos2{0.0f};

    void Start() override;
    void Update() override;

    void SetTarget(engine::Transform* t);
    void Play();
};

}  // namespace tumble
