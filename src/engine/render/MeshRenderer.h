#pragma once
#include "engine/ActiveList.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the MeshFilter mesh of its object with the object's local-to-world matrix.
/// The renderer walks ActiveList<MeshRenderer> (the enabled ones of active objects).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() { JoinActiveList(ActiveList<MeshRenderer>::Instance()); }
};

}  // namespace engine
