/*
 * Keeps a capsule's radius, height and axis, and fits a unit Bullet capsule to them. Radius and
 * height changes only rescale that shape, while a new axis needs a different Bullet class and so a
 * new shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr float kMinDimension = 1e-4f;  // metres; a zero scale would divide by zero in Bullet's rescale

// The constructor must end with a valid axis, so a bad value falls back to y; SetDirection keeps
// the current one instead.
int CheckedDirection(int direction) {
    if (direction >= 0 && direction <= 2) return direction;
    Log::Error("CapsuleCollider: direction " + std::to_string(direction) + " is not 0 (x), 1 (y) or 2 (z); y is used.");
    return CapsuleCollider::YAxis;
}
}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction)
    : radius_(std::fabs(radius)), height_(std::fabs(height)), direction_(CheckedDirection(direction)) {
    // Called here and not in the base constructor, because MakeShape is virtual and reads
    // direction_.
    MakeShapeNow();
}

void CapsuleCollider::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    MarkDimensionsChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height = std::fabs(height);
    if (height == height_) return;
    height_ = height;
    MarkDimensionsChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider::SetDirection: " + std::to_string(direction) +
                   " is not 0 (x), 1 (y) or 2 (z); the direction stays.");
        return;
    }
    if (direction == direction_) return;
    direction_ = direction;
    MarkShapeChanged();
}

// A capsule of radius 1 and cylinder half-length 1; ApplyDimensions scales both independently.
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape() const {
    switch (direction_) {
        case XAxis: return std::make_unique<btCapsuleShapeX>(1.0f, 2.0f);
        case ZAxis: return std::make_unique<btCapsuleShapeZ>(1.0f, 2.0f);
        default: return std::make_unique<btCapsuleShape>(1.0f, 2.0f);
    }
}

void CapsuleCollider::ApplyDimensions(btCollisionShape& shape, glm::vec3 absScale) const {
    const int axis = direction_;
    const float axisScale = absScale[axis];
    // The cross-section stays round under uneven scale by taking the larger of the two other axes:
    // scales 1 and 3 across give three times the radius.
    const float acrossScale = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
    const float radius = std::max(radius_ * acrossScale, kMinDimension);
    // The caps come off the half height: height 2 and radius 0.5 leave 1 - 0.5 = 0.5. Height 0.6
    // would give -0.2, so the minimum applies and the shape is almost a sphere.
    const float halfCylinder = std::max(0.5f * height_ * axisScale - radius, kMinDimension);
    btVector3 scaling(radius, radius, radius);
    scaling[axis] = halfCylinder;
    shape.setLocalScaling(scaling);
}

}  // namespace engine
