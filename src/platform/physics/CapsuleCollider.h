#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule along a local axis: `height` is the full length including both caps (local
// units); a height below 2 × radius gives a sphere.
class CapsuleCollider final : public Collider {
public:
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = YAxis);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // 0 = x, 1 = y, 2 = z; other values are refused (logged).
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    void ApplyDimensions(btCollisionShape& shape, glm::vec3 absScale) const override;

private:
    float radius_;
    float height_;
    int direction_;
};

}  // namespace engine
