/*
 * Paints shapes into a float canvas and converts the result to 8-bit pixels. Each paint call
 * visits every pixel centre, works out a coverage there and blends its colour over what is already
 * present, so later calls lie on top. Colours go in straight, are stored premultiplied and come
 * out straight again in ToImage.
 */
#include "platform/render/textures/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
using V = glm::vec2;

float Soft(float d, float width) { return std::clamp(0.5f - d / width, 0.0f, 1.0f); }
void Over(glm::vec4& dst, const glm::vec4& color, float coverage) {
    const float a = color.w * coverage;
    dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}
uint8_t Byte(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

namespace sdf {

float Circle(V p, V c, float r) { return glm::length(p - c) - r; }

// `half` includes the rounding: the box is shrunk by r, then the distance is reduced by r. With
// half 0.97 and r 0.5, the point (0.97, 0) gives q.x = 0.5 and 0.5 + 0 - 0.5 = 0, on the edge.
float RoundBox(V p, V c, V half, float r) {
    const V q = glm::abs(p - c) - half + V(r);
    return glm::length(glm::max(q, V(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// a and b must differ, since the projection divides by their squared distance.
float Segment(V p, V a, V b, float r) {
    const V pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Needs at least one vertex and no two equal neighbours. Distances stay squared until the end, so
// one square root is enough.
float Polygon(V p, const std::vector<V>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V e = v[j] - v[i], w = p - v[i];
        const V b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge that a horizontal ray from p crosses flips the sign, so an odd count means
        // inside. Testing one end with >= and the other with < counts a shared vertex once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<V> StarPoints(int points, float outer, float inner, V center, float rotation) {
    std::vector<V> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and runs counter-clockwise: 5 points give 10 vertices 36 degrees
        // apart. The rotation is in radians here, unlike in Rotate.
        const float a = rotation + 1.5707963f + 3.14159265f * i / points;
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back(center + r * V(std::cos(a), std::sin(a)));
    }
    return v;
}

// Turning the sample point clockwise makes the shape drawn from it appear turned
// counter-clockwise.
V Rotate(V p, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

// k must be above 0. Distances k or more apart give the plain minimum; equal ones are lowered the
// most, by k / 4.
float SmoothUnion(float a, float b, float k) {
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

}  // namespace sdf

glm::vec4 HexColor(std::uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

SpritePainter::SpritePainter(int size)
    : n_(size), pixel_(2.0f / size), px_(static_cast<size_t>(size) * size, glm::vec4(0)) {}

void SpritePainter::Shape(const SpriteShape& sdf, const SpriteStyle& s) {
    if (s.shadow)
        Each([&](V p, glm::vec4& dst) {
            // Sampling 0.07 higher moves the shadow 0.07 down; subtracting the outline width makes
            // it fit the outlined shape.
            Over(dst, glm::vec4(0, 0, 0, 0.3f), Soft(sdf(p + V(0.0f, 0.07f)) - s.outlineWidth, 0.07f));
        });
    Each([&](V p, glm::vec4& dst) {
        const float d = sdf(p);
        // The outline is the shape grown outwards; the body painted next covers its inside and
        // leaves a ring.
        if (s.outlineWidth > 0) Over(dst, s.outline, Cover(d - s.outlineWidth));
        const float t = std::clamp(p.y * 0.6f + 0.5f, 0.0f, 1.0f);
        glm::vec4 c = glm::mix(s.bottom, s.top, t);
        const float rim = 1.0f - std::clamp(-d / 0.14f, 0.0f, 1.0f);  // 1 at the edge
        c = glm::vec4(glm::vec3(c) * (1.0f - 0.22f * rim), c.w);
        Over(dst, c, Cover(d));
        if (s.gloss) {
            // The larger distance intersects two areas: the shape inset by 0.09, and the part
            // above a curve that rises from glossCut at x = 0 to glossCut + 0.12 at the sides.
            const float gloss = std::max(d + 0.09f, s.glossCut + 0.12f * p.x * p.x - p.y);
            Over(dst, glm::vec4(1, 1, 1, 0.3f), Cover(gloss));
        }
    });
}

void SpritePainter::Flat(const SpriteShape& sdf, const glm::vec4& color) {
    Each([&](V p, glm::vec4& dst) { Over(dst, color, Cover(sdf(p))); });
}

void SpritePainter::Radial(const glm::vec4& color) {
    Each([&](V p, glm::vec4& dst) {
        const float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
        Over(dst, color, t * t * (3 - 2 * t));
    });
}

void SpritePainter::EdgeFade(glm::vec2 depth, const glm::vec4& color) {
    const glm::vec2 reach = glm::max(depth, glm::vec2(1e-3f));
    Each([&](V p, glm::vec4& dst) {
        const glm::vec2 in = (glm::vec2(1.0f) - glm::abs(p)) / reach;  // 0 on the edge, 1 at depth
        const float t = std::clamp(1.0f - std::min(in.x, in.y), 0.0f, 1.0f);
        Over(dst, color, t * t);
    });
}

PixelImage SpritePainter::ToImage() const {
    PixelImage image(n_, n_);
    for (size_t i = 0; i < px_.size(); ++i) {
        const glm::vec4& c = px_[i];
        const float a = c.w;
        // Clear pixels become white, not black, so texture filtering does not pull dark colour
        // into the edges.
        const glm::vec3 rgb = a > 1e-5f ? glm::vec3(c) / a : glm::vec3(1.0f);  // un-premultiply
        uint8_t* out = &image.pixels[i * 4];
        out[0] = Byte(rgb.x);
        out[1] = Byte(rgb.y);
        out[2] = Byte(rgb.z);
        out[3] = Byte(a);
    }
    return image;
}

// Row 0 is the top, where y is near 1. With 4 pixels the centres lie at -0.75, -0.25, 0.25 and
// 0.75.
template <typename F>
void SpritePainter::Each(F f) {
    for (int y = 0; y < n_; ++y)
        for (int x = 0; x < n_; ++x)
            f(V(-1.0f + (x + 0.5f) * pixel_, 1.0f - (y + 0.5f) * pixel_), px_[static_cast<size_t>(y) * n_ + x]);
}

// One pixel wide anti-aliased edge.
float SpritePainter::Cover(float d) const { return std::clamp(0.5f - d / pixel_, 0.0f, 1.0f); }

}  // namespace engine
