#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

/// The mesh drawn by the MeshRenderer of the same object. The mesh is shared (several filters
/// may hold the same one); editing it changes every holder.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Mesh> mesh() const { return sharedMesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

}  // namespace engine
