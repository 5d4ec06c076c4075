#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_[0] = std::move(m);
    ownsCopy_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsCopy_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (!ownsCopy_) {
        auto copy = materials_.empty() || !materials_[0] ? std::make_shared<Material>()
                                                         : std::make_shared<Material>(*materials_[0]);
        if (materials_.empty()) materials_.push_back(copy);
        else materials_[0] = copy;
        ownsCopy_ = true;
    }
    return materials_[0];
}

std::shared_ptr<Material> Renderer::MaterialFor(int submesh) const {
    if (materials_.empty()) return nullptr;
    const size_t i = submesh < 0 ? 0 : static_cast<size_t>(submesh);
    return materials_[i < materials_.size() ? i : materials_.size() - 1];
}

}  // namespace engine
