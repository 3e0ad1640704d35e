#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/textures/PixelImage.h"

namespace engine {

// Signed distance of a point to a shape, in canvas units: the sprite spans -1..1 on both axes,
// y up; negative inside.
using SpriteShape = std::function<float(glm::vec2)>;

// How SpritePainter::Shape finishes a shape: vertical gradient from `bottom` to `top`, a dark
// outline `outlineWidth` canvas units wide, optional drop shadow and gloss.
struct SpriteStyle {
    glm::vec4 top{1.0f}, bottom{1.0f}, outline{0, 0, 0, 1};
    float outlineWidth = 0.07f;
    bool shadow = true;
    bool gloss = true;
    float glossCut = 0.15f;  // gloss covers the shape above this height
};

// Distance functions and small helpers for painting sprites from code.
namespace sdf {
float Circle(glm::vec2 p, glm::vec2 center, float radius);
float RoundBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float cornerRadius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// Simple polygon; allocates nothing, so cheap to call per pixel with a prebuilt vertex list.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& vertices);
float SmoothUnion(float a, float b, float k);
// Outline of a star with `points` tips, alternating `outer` and `inner` radii.
std::vector<glm::vec2> StarPoints(int points, float outer, float inner, glm::vec2 center = glm::vec2(0.0f),
                                  float rotation = 0.0f);
// Rotates clockwise by `degrees`.
glm::vec2 Rotate(glm::vec2 p, float degrees);
}  // namespace sdf

// 0xRRGGBB as a colour.
glm::vec4 HexColor(std::uint32_t rgb, float alpha = 1.0f);

// Layers distance-field shapes into a premultiplied float canvas of size x size pixels, with
// one-pixel anti-aliased edges. Each call walks every pixel once: paint at start-up, not per frame.
class SpritePainter {
public:
    explicit SpritePainter(int size);

    // A finished game-art shape: drop shadow, dark outline, vertical gradient, inner bevel, gloss.
    void Shape(const SpriteShape& shape, const SpriteStyle& style);
    // Plain anti-aliased fill, for details drawn on top of a shape.
    void Flat(const SpriteShape& shape, const glm::vec4& color);
    // A soft disc fading from the centre to the edge.
    void Radial(const glm::vec4& color);
    // A glow along all four edges fading inward: full `color` on the edge, gone `depth` in from
    // it (per axis, a share of the half-size: 0.2 reaches a tenth of the way across).
    void EdgeFade(glm::vec2 depth, const glm::vec4& color);

    // Straight (un-premultiplied) RGBA pixels.
    PixelImage ToImage() const;

private:
    template <typename F>
    void Each(F f);
    float Cover(float d) const;

    int n_;
    float pixel_;
    std::vector<glm::vec4> px_;
};

}  // namespace engine
