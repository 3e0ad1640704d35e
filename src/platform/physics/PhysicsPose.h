#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace engine {

// World position, rotation and scale of a transform, composed from the local values up the
// parent chain. Cheaper than the matrix path of Transform (no 4x4 products), and exact for the
// same inputs, so comparing two results tells whether a transform moved.
struct PhysicsPose {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1, 1, 1};

    bool operator==(const PhysicsPose&) const = default;

    static PhysicsPose Of(const Transform& t) {
        PhysicsPose p{t.localPosition(), t.localRotation(), t.localScale()};
        for (const Transform* a = t.parent(); a; a = a->parent()) {
            const glm::quat r = a->localRotation();
            p.position = a->localPosition() + r * (a->localScale() * p.position);
            p.rotation = r * p.rotation;
            p.scale = a->localScale() * p.scale;
        }
        return p;
    }
};

}  // namespace engine
