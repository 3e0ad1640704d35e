#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Material;

// A strip through a list of points. Points are world positions, or local to the object's
// transform when useWorldSpace is off. The material's texture scale and offset shape its pattern.
class LineRenderer : public Behaviour {
public:
    enum class TextureMode { Stretch, Tile };

    float startWidth = 1.0f;  // world units
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    TextureMode textureMode = TextureMode::Stretch;
    std::shared_ptr<Material> material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; shrinking drops the last ones. Allocates only to grow.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 is logged and ignored (reads the origin).
    void SetPosition(int index, glm::vec3 position);
    glm::vec3 GetPosition(int index) const;
    // Replaces every point; positionCount becomes the span's size.
    void SetPositions(std::span<const glm::vec3> positions);
    const std::vector<glm::vec3>& positions() const { return positions_; }
    // The point in world space (applying the transform when useWorldSpace is off).
    glm::vec3 WorldPosition(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace engine
