#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, local units) around `center`.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(glm::vec3 size = {1, 1, 1});
    glm::vec3 size() const { return size_; }
    // Negative edges are taken as their absolute value.
    void SetSize(glm::vec3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    void ApplyDimensions(btCollisionShape& shape, glm::vec3 absScale) const override;

private:
    glm::vec3 size_;
};

}  // namespace engine
