#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

// The part of a window the game draws into and takes pointer input from, in drawable pixels
// (origin bottom-left). The game is laid out for portrait phones: a window at least as tall as
// 9:16 (or a little wider, which the layouts absorb) is used whole, and a clearly wider one (a maximised desktop window, fullscreen on a landscape
// monitor) shows the game as a centred 9:16 column with bars at the sides, so nothing is cut
// off and taps land where the game is drawn.
struct GameArea {
    glm::ivec2 origin{0, 0};
    glm::ivec2 size{0, 0};

    static constexpr float kWidestAspect = 9.0f / 16.0f;  // width / height of the column
    static constexpr float kSlack = 1.1f;                 // up to 10 % wider is used whole

    static GameArea Fit(int drawableWidth, int drawableHeight) {
        GameArea area;
        area.size = {std::max(1, drawableWidth), std::max(1, drawableHeight)};
        const int widest = std::max(1, static_cast<int>(static_cast<float>(area.size.y) * kWidestAspect + 0.5f));
        if (static_cast<float>(area.size.x) > static_cast<float>(widest) * kSlack) {
            area.origin.x = (area.size.x - widest) / 2;
            area.size.x = widest;
        }
        return area;
    }
    bool Covers(int drawableWidth, int drawableHeight) const {
        return origin == glm::ivec2(0, 0) && size == glm::ivec2(drawableWidth, drawableHeight);
    }
};

}  // namespace engine
