#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace engine {

// One floating number as the renderer draws it this frame.
struct DamageNumber {
    glm::vec3 origin{0.0f, 0.0f, 0.0f};    // world position it was spawned at, metres
    glm::vec3 position{0.0f, 0.0f, 0.0f};  // world position now (risen from origin), metres
    float value = 0.0f;
    Color color = Color::white();  // alpha is `color.a` x `alpha`
    float age = 0.0f;              // seconds since spawn
    float alpha = 1.0f;            // 1 at spawn, 0 at the end of its life
    float scale = 1.0f;            // size factor; briefly above 1 as the number pops in
    // The label the caller gave ("12", "1.5K"), NUL-terminated; see text().
    std::array<char, 16> label{};

    std::string_view text() const { return std::string_view(label.data()); }
};

}  // namespace engine
