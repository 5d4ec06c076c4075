/*
 * Stores a renderer's materials and swaps shared ones for private copies on demand. ownCopies_
 * counts how many from the front are already private, and setting shared materials returns it to 0
 * so that the next access copies again.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_[0] = std::move(m);
    ownCopies_ = 0;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopies_ = 0;
}

std::shared_ptr<Material> Renderer::material() {
    if (ownCopies_ == 0) {
        // An empty list or a null first entry gets a default material, so the result is never
        // null.
        auto copy = materials_.empty() || !materials_[0] ? std::make_shared<Material>()
                                                         : std::make_shared<Material>(*materials_[0]);
        if (materials_.empty()) materials_.push_back(copy);
        else materials_[0] = copy;
        ownCopies_ = 1;
    }
    return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    material();  // the first, or a default lit one when there is none
    // Continues after the copies already made: with three materials and a count of 1, entries 1
    // and 2 are copied. Null entries stay null but are counted.
    for (; ownCopies_ < materials_.size(); ++ownCopies_) {
        std::shared_ptr<Material>& m = materials_[ownCopies_];
        if (m) m = std::make_shared<Material>(*m);
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::MaterialFor(int submesh) const {
    if (materials_.empty()) return nullptr;
    const size_t i = submesh < 0 ? 0 : static_cast<size_t>(submesh);
    return materials_[i < materials_.size() ? i : materials_.size() - 1];
}

}  // namespace engine
