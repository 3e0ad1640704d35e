#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere of `radius` (local units, scaled by the largest axis of the object's scale).
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f);
    float radius() const { return radius_; }
    // Negative radii are taken as their absolute value.
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    void ApplyDimensions(btCollisionShape& shape, glm::vec3 absScale) const override;

private:
    float radius_;
};

}  // namespace engine
