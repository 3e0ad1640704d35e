#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line in world space: a camera ray through a screen point, or any cast. `direction`
// need not be normalised; the casts normalise it.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

}  // namespace engine
