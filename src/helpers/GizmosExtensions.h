#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tavik::Helpers {

class GizmosExtensions {
public:
    // The 12 edges of the box centred at `pos` with edge lengths `scale` along its own axes,
    // turned by `rot`, as debug lines of this frame.
    static void DrawCube(glm::vec3 pos, glm::vec3 scale, glm::quat rot);
};

}  // namespace Tavik::Helpers
