#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace engine {

// Debug line segments for this frame (world space). Game code adds them; a debug overlay may
// draw them; the list is emptied at the start of every frame.
class DebugLines {
public:
    struct Line {
        glm::vec3 from;
        glm::vec3 to;
        Color color;
    };
    static void Add(glm::vec3 from, glm::vec3 to, Color color = Color::white());
    static const std::vector<Line>& Lines();
    static void Clear();
};

}  // namespace engine
