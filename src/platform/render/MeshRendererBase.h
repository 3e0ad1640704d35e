#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Mesh;
class Material;

// What MeshRenderer and SkinnedMeshRenderer share: a mesh drawn with one material per submesh.
// Materials are shared objects: changing one changes every renderer that holds it, so a
// per-object look (a hit flash) swaps in another material instead of editing this one.
class MeshRendererBase : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh;
    bool castShadows = true;
    bool receiveShadows = true;
    // A soft dark disc under the object instead of a cast shadow (cheap on phones).
    bool blobShadow = false;

    // The first material, or nullptr.
    const std::shared_ptr<Material>& material() const;
    // Replaces the first material (adds it when there is none). No allocation once one exists.
    void SetMaterial(std::shared_ptr<Material> value);
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> values) { materials_ = std::move(values); }
    // Material `index` replaced; an index out of range is logged and ignored.
    void SetMaterialAt(int index, std::shared_ptr<Material> value);

    // Registered with the scene pass while enabled; overrides must call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
