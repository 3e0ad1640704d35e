#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
// Bullet keeps a margin inside the box; 1 cm, or less for very thin boxes, keeps the faces exact.
constexpr float kBoxMargin = 0.01f;
constexpr float kMinEdge = 1e-4f;  // metres; a zero edge would divide by zero in Bullet's rescale
}  // namespace

BoxCollider::BoxCollider(glm::vec3 size) : size_(glm::abs(size)) { MakeShapeNow(); }

void BoxCollider::SetSize(glm::vec3 size) {
    size = glm::abs(size);
    if (size == size_) return;
    size_ = size;
    MarkDimensionsChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
    auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    box->setMargin(kBoxMargin);
    return box;
}

void BoxCollider::ApplyDimensions(btCollisionShape& shape, glm::vec3 absScale) const {
    const glm::vec3 edges = glm::max(size_ * absScale, glm::vec3(kMinEdge));
    const float smallestHalf = 0.5f * std::min({edges.x, edges.y, edges.z});
    shape.setMargin(std::min(kBoxMargin, 0.5f * smallestHalf));
    shape.setLocalScaling(btVector3(edges.x, edges.y, edges.z));  // unit box → full edges
}

}  // namespace engine
