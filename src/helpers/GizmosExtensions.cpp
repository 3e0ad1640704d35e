/*
 * Numbers the corners of a box by three bits, one per axis, and uses the same bits to find its
 * edges.
 */
#include "helpers/GizmosExtensions.h"

#include "platform/services/DebugLines.h"

namespace Tavik::Helpers {

void GizmosExtensions::DrawCube(glm::vec3 pos, glm::vec3 scale, glm::quat rot) {
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 pick the side on x, y and z: i = 5 gives (0.5, -0.5, 0.5).
        glm::vec3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        // Scaled before turning, so the lengths follow the box's own axes.
        corners[i] = pos + rot * (local * scale);
    }
    // Corners differing in exactly one bit share an edge.
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(a & bit)) engine::DebugLines::Add(corners[a], corners[a | bit]);
}

}  // namespace Tavik::Helpers
