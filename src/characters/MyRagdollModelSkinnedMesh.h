#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Mesh;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace tumble {

class Ragdoll;

/// Re-skins the mesh of its object onto a ragdoll's fourteen bones: every vertex gets the bone
/// weight the rig painter gives its world position, and a skinned renderer draws the result.
///
/// Owned by the renderer's object inside a model; owns the mesh it makes.
class MyRagdollModelSkinnedMesh : public engine::Component {
public:
    engine::Handle<engine::Renderer> originalRenderer;
    engine::Handle<engine::SkinnedMeshRenderer> reskinnedRenderer;
    std::shared_ptr<engine::Mesh> meshToDestroy;

    /// Needs RigPainter::instance; logs and does nothing without it or without a renderer.
    void Reskin2(Ragdoll& ragdoll);
};

}  // namespace tumble
