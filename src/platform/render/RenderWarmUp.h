#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace engine {

class DrawList;
class Material;
class Mesh;
class Scene;

// What a scene will draw sooner or later (pooled enemies, effects, panels' props), gathered once
// with the inactive objects included, so the scene pass can draw it ahead of need: the first
// draw of a mesh uploads it, of a procedural texture makes it, and of a shader with a new
// texture or blend state makes the GL driver build that variant, which in the software
// rasteriser costs tens of milliseconds each. Holds shared meshes and materials, never scene
// objects. Lives with its scene (Scene::GetSystem).
class RenderWarmUp final : public SceneSystem {
public:
    // Gathers the scene's mesh renderers' (mesh, material) pairs and its trails' and lines'
    // materials, each once. Call once; allocates.
    void Collect(const Scene& scene);
    bool collected() const { return collected_; }
    bool done() const { return collected_ && next_ >= meshes_.size() && extrasDrawn_; }

    // Adds the next `count` pending items to `list`: every (mesh, material) pair, then one
    // particle, one blob shadow, one text, and a ribbon plain and per trail or line material.
    // Returns how many it added (0 once done).
    std::size_t FillNext(DrawList& list, std::size_t count);

private:
    struct Item {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };
    std::vector<Item> meshes_;
    std::vector<std::shared_ptr<Material>> ribbonMaterials_;
    std::size_t next_ = 0;       // next mesh item
    std::size_t nextExtra_ = 0;  // next of the batched kinds
    bool collected_ = false;
    bool extrasDrawn_ = false;
};

}  // namespace engine
