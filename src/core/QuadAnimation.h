#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/MeshRenderer.h"

namespace tumble {

/// Steps the main texture of its quad down by 0.3 of the texture's height once a second (a
/// frame strip that scrolls).
class QuadAnimation : public engine::Component {
public:
    engine::Handle<engine::MeshRenderer> render;
    float offsetY = 0.0f;
    float time = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace tumble
