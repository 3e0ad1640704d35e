/*
 * Sizes a Bullet sphere from a non-negative radius and the object's scale; MakeShape's 0.5 is just
 * a starting size that ApplyDimensions replaces.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

SphereCollider::SphereCollider(float radius) : radius_(std::fabs(radius)) { MakeShapeNow(); }

void SphereCollider::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    MarkDimensionsChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() const { return std::make_unique<btSphereShape>(0.5f); }

void SphereCollider::ApplyDimensions(btCollisionShape& shape, glm::vec3 absScale) const {
    const float largest = std::max({absScale.x, absScale.y, absScale.z});
    // Radius 0.5 at scale (1, 3, 2) gives 1.5. The floor keeps a zero radius or scale from
    // collapsing the sphere.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(std::max(radius_ * largest, 1e-4f));
}

}  // namespace engine
