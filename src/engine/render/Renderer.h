#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// Base of everything the camera draws from materials (mesh, skinned mesh, line renderers).
///
/// Owned by its object. Materials are shared through std::shared_ptr: sharedMaterial() is the
/// one the renderer was given; the first call of material() replaces it with a copy owned by
/// this renderer alone (later calls return that copy), so edits stay local; materials() does the
/// same for every material.
/// Submesh i uses material i (the last one when there are fewer).
class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of the first material (made on first use; a default lit
    /// material when there is none).
    std::shared_ptr<Material> material();
    /// This renderer's own copies of every material, the first being material()'s (each made on
    /// first use; a default lit one when there is none), so that edits through them stay with
    /// this renderer.
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    /// The material of a submesh for drawing, or nullptr.
    std::shared_ptr<Material> MaterialFor(int submesh) const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    size_t ownCopies_ = 0;  ///< the first this many materials are this renderer's own copies
};

}  // namespace engine
