#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace engine {

// Linear RGBA colour, each channel nominally 0..1 (values outside are kept: HDR tints and
// intermediate sums are legitimate). A default Color is opaque black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // Opaque colour from 0xRRGGBB (the top byte is ignored), 8 bits per channel.
    static constexpr Color FromHex(std::uint32_t rgb) {
        return FromBytes((rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu, rgb & 0xFFu, 0xFFu);
    }
    // Colour from 0xRRGGBBAA, 8 bits per channel.
    static constexpr Color FromHexRGBA(std::uint32_t rgba) {
        return FromBytes((rgba >> 24) & 0xFFu, (rgba >> 16) & 0xFFu, (rgba >> 8) & 0xFFu, rgba & 0xFFu);
    }
    // Colour from 8-bit channels (0..255 each; higher bits are ignored).
    static constexpr Color FromBytes(std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                                     std::uint32_t alpha = 0xFFu) {
        return {static_cast<float>(red & 0xFFu) / 255.0f, static_cast<float>(green & 0xFFu) / 255.0f,
                static_cast<float>(blue & 0xFFu) / 255.0f, static_cast<float>(alpha & 0xFFu) / 255.0f};
    }

    // Per-channel blend a + (b - a) * t, t clamped to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }

    constexpr bool operator==(const Color&) const = default;
};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Channel-wise product: tinting one colour by another.
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }

}  // namespace engine
