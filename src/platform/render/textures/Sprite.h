#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

class SpriteAtlas;

// A rectangle of a sprite atlas. `uvMin`/`uvMax` are texture coordinates of the
// top-left / bottom-right corners; `size` is the rasterised size in pixels; `border`
// (left, bottom, right, top, pixels) marks the 9-slice frame, all zero for plain sprites.
struct Sprite {
    std::string name;
    const SpriteAtlas* atlas = nullptr;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec2 size{0.0f};
    glm::vec4 border{0.0f};

    bool IsNineSlice() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine
