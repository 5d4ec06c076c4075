#pragma once
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the MeshFilter mesh of its object with the object's local-to-world matrix.
class MeshRenderer : public Renderer {};

}  // namespace engine
