#pragma once

namespace engine {

// Counters of the last rendered frame (or UI pass).
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;  // mesh instances drawn
    int quads = 0;      // batched quads (particles, ribbons, shadows, text, UI)
};

}  // namespace engine
