/*
 * Gathers what a scene may draw and hands it out in slices, so the cost of first draws can be
 * spread over several calls. Collect fills the mesh and ribbon lists; FillNext then resumes from
 * two cursors, next_ for the meshes and nextExtra_ for the batched kinds, until both have reached
 * their end.
 */
#include "platform/render/RenderWarmUp.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRendererBase.h"
#include "platform/render/TrailRenderer.h"

namespace engine {

void RenderWarmUp::Collect(const Scene& scene) {
    collected_ = true;
    for (const MeshRendererBase* renderer : scene.FindObjectsOfType<MeshRendererBase>(true)) {
        if (!renderer->mesh) continue;
        for (const std::shared_ptr<Material>& material : renderer->materials()) {
            if (!material) continue;
            // Identity counts, not content: two materials with equal settings are two entries.
            const bool seen = std::any_of(meshes_.begin(), meshes_.end(), [&](const Item& item) {
                return item.mesh == renderer->mesh && item.material == material;
            });
            if (!seen) meshes_.push_back({renderer->mesh, material});
        }
    }
    const auto addRibbon = [this](const std::shared_ptr<Material>& material) {
        if (material && std::find(ribbonMaterials_.begin(), ribbonMaterials_.end(), material) == ribbonMaterials_.end())
            ribbonMaterials_.push_back(material);
    };
    for (const TrailRenderer* trail : scene.FindObjectsOfType<TrailRenderer>(true)) addRibbon(trail->material);
    for (const LineRenderer* line : scene.FindObjectsOfType<LineRenderer>(true)) addRibbon(line->material);
}

std::size_t RenderWarmUp::FillNext(DrawList& list, std::size_t count) {
    // Where the camera is does not matter: the slice is drawn through a one-pixel scissor.
    const glm::mat4 here(1.0f);
    // Two units in front of the camera, which looks along its +z.
    const glm::vec3 ahead = list.camera.position + list.camera.rotation * glm::vec3(0, 0, 2);
    std::size_t added = 0;
    // Both loops share added, so one call can cross over: with 3 meshes left and a count of 5 it
    // adds 3 meshes and 2 extras.
    for (; next_ < meshes_.size() && added < count; ++next_, ++added)
        list.AddMesh(*meshes_[next_].mesh, *meshes_[next_].material, here);
    // Then the batched kinds, one per unit: a particle, a blob shadow, a text (both weights
    // share one program and one texture format), a ribbon plain and per material.
    const std::size_t extras = 4 + ribbonMaterials_.size();
    for (; added < count && nextExtra_ < extras; ++nextExtra_, ++added) {
        const std::size_t k = nextExtra_;
        if (k == 0) {
            list.AddParticle(ahead, 0.2f, Color::white());
        } else if (k == 1) {
            list.AddBlobShadow(ahead, 0.5f);
        } else if (k == 2) {
            TextStyle style;
            style.size = 0.5f;
            style.outlineWidth = 0.05f;
            list.AddWorldText(ahead, "0", style, FontWeight::Bold);
        } else {
            // k 3 is the plain ribbon and k 4 the first material, hence the offset. Two points are
            // the fewest that make a quad.
            list.BeginRibbon(k == 3 ? nullptr : ribbonMaterials_[k - 4].get());
            list.AddRibbonPoint(ahead, 0.1f, Color::white());
            list.AddRibbonPoint(ahead + glm::vec3(0.5f, 0, 0), 0.1f, Color::white());
        }
    }
    // Set by the call that adds the last extra, so done() needs no further empty call.
    if (nextExtra_ >= extras) extrasDrawn_ = true;
    return added;
}

}  // namespace engine
