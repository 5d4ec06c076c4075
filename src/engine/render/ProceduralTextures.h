#pragma once
#include <memory>

#include "engine/Image.h"

namespace engine {

/// Small pictures made in code, shared for the process (never edit them; copy first).
class ProceduralTextures {
public:
    /// 64 × 64 white dot, alpha falling off smoothly to the edge (particles).
    static std::shared_ptr<Image> SoftDot();
    /// 64 × 64 white disc with a soft rim (blob shadows and markers).
    static std::shared_ptr<Image> Blob();
    /// 64 × 64 two-tone checker of white and light grey, 8 squares a side (floors).
    static std::shared_ptr<Image> Checker();
};

}  // namespace engine
