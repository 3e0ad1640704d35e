#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line in world space: a camera ray through a screen point, or any cast. Cameras give
// unit directions; the casts normalise whatever they get.
struct Ray {
    glm::vec3 origin{0, 0, 0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
