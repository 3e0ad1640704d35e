#pragma once

namespace engine {

// Linear RGBA colour, components 0..1. Minimal form; the full type keeps these fields.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

}  // namespace engine
