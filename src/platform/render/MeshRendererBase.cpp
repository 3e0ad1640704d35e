/*
 * Edits the renderer's list of materials, whose front entry is the one the single-material calls
 * use, and keeps the component listed in its scene's RenderRegistry between OnEnable and
 * OnDisable.
 */
#include "platform/render/MeshRendererBase.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

const std::shared_ptr<Material>& MeshRendererBase::material() const {
    // The accessor returns a reference, so the empty case needs an object that outlives the call.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void MeshRendererBase::SetMaterial(std::shared_ptr<Material> value) {
    if (materials_.empty())
        materials_.push_back(std::move(value));
    else
        materials_.front() = std::move(value);
}

void MeshRendererBase::SetMaterialAt(int index, std::shared_ptr<Material> value) {
    // The size is cast to int so that a negative index is compared as signed.
    if (index < 0 || index >= static_cast<int>(materials_.size())) {
        Log::Warning("Renderer: no material slot " + std::to_string(index) + " (has " +
                     std::to_string(materials_.size()) + ").");
        return;
    }
    materials_[static_cast<std::size_t>(index)] = std::move(value);
}

void MeshRendererBase::OnEnable() { scene().GetSystem<RenderRegistry>().Add(*this); }
void MeshRendererBase::OnDisable() { scene().GetSystem<RenderRegistry>().Remove(*this); }

}  // namespace engine
