/*
 * Draws the game's icons from code, as flat shapes described by signed distance functions
 * (negative inside, positive outside) in a square of roughly -1 to 1 with y pointing up. Register
 * walks one table of names and hands SpriteFactory a painting callback for each entry; the
 * callback passes its name to Paint, whose matching branch issues Shape and Flat calls from back
 * to front. Names exposes the same table to callers. Throughout, min joins two shapes, max
 * intersects them, a negated distance cuts a hole, fabs turns an outline into a ring, and adding
 * or subtracting a constant shrinks or grows a shape.
 */
#include "scenes/content/GameSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/textures/SpriteFactory.h"
#include "platform/render/textures/SpritePainter.h"

namespace game::scenes {

namespace {

using V = glm::vec2;
using Painter = engine::SpritePainter;
using Style = engine::SpriteStyle;
using engine::sdf::Circle;
using engine::sdf::Polygon;
using engine::sdf::Rotate;
using engine::sdf::RoundBox;
using engine::sdf::Segment;
using engine::sdf::SmoothUnion;
using engine::sdf::StarPoints;

// Alpha travels separately from the colour literal, so a plain Hex(0xFFE45C) is opaque and a tint
// passes its strength as the second argument.
glm::vec4 Hex(uint32_t rgb, float a = 1.0f) { return engine::HexColor(rgb, a); }

// These shared styles set the three colours alone; shadow and gloss keep the defaults of Style
// unless a branch passes the style through With.
const Style kGold{Hex(0xFFE45C), Hex(0xF29A16), Hex(0x7A3F05)};
const Style kSteel{Hex(0xF2F5F9), Hex(0x8E9AAB), Hex(0x262C38)};
const Style kBrass{Hex(0xFFE08A), Hex(0xD9901F), Hex(0x5E3A0C)};
const Style kFire{Hex(0xFFE14D), Hex(0xFF4A1C), Hex(0x701805)};

// Works on a copy, so the shared constants stay as they are. Both flags are overwritten:
// With(kGold, false) drops the shadow and also forces gloss on, whatever the style held before.
Style With(Style s, bool shadow, bool gloss = true) {
    s.shadow = shadow;
    s.gloss = gloss;
    return s;
}

// `degrees` tilts the bullet clockwise from straight up.
float Bullet(V p, V base, float degrees, float length, float radius) {
    // The base is the centre of the rear cap, not the rear end, so the round caps add a radius at
    // both ends: length 1.1 with radius 0.19 gives a bullet 1.48 long overall.
    const V dir = Rotate(V(0, 1), degrees);
    return Segment(p, base, base + dir * length, radius);
}

// The lambdas capture by value, so they hold their own copy of the geometry and do not depend on
// this call's arguments staying alive.
void PaintBullet(Painter& c, V base, float degrees, float length, float radius) {
    c.Shape([=](V p) { return Bullet(p, base, degrees, length, radius); }, kBrass);
    // Copper tip over the front third.
    const V dir = Rotate(V(0, 1), degrees);
    // Painted after the brass body so that it tints the front; the slight transparency lets the
    // brass shading show through.
    c.Flat(
        [=](V p) {
            // Intersects the bullet, shrunk by 0.02 to leave a brass rim, with the half plane
            // beyond 72% of its length. The dot product turns negative once p is past that point:
            // for length 1.1 the copper begins 0.792 from the base and runs on into the front cap.
            return std::max(Bullet(p, base, degrees, length, radius) + 0.02f,
                            glm::dot(base + dir * (length * 0.72f) - p, dir));
        },
        Hex(0xE8743B, 0.85f));
}

// Evaluates the shape in its own unit space and multiplies the result by the scale, which turns it
// back into a distance in sprite units; without that, edge widths would change with the flame's
// size. The scale must be above zero.
float Flame(V p, float scale, V offset) {
    p = (p - offset) / scale;
    const float body = Circle(p, V(0, -0.3f), 0.55f);
    const float tip = Polygon(p, {{-0.5f, -0.15f}, {0.5f, -0.15f}, {0.08f, 0.95f}});
    return SmoothUnion(body, tip, 0.35f) * scale;
}

float Coin(V p, V c, float r) { return Circle(p, c, r); }

void PaintCoin(Painter& c, V center, float r) {
    c.Shape([=](V p) { return Coin(p, center, r); }, kGold);
    // A thin ring inside the rim: fabs measures the distance to the circle at 0.72 r, and the
    // subtraction gives it a half width of 0.045 r. With r = 0.84 that is a radius of about 0.605
    // and a half width of about 0.038.
    c.Flat([=](V p) { return std::fabs(Circle(p, center, r * 0.72f)) - r * 0.045f; }, Hex(0xC67A10, 0.9f));
    const auto star = StarPoints(5, r * 0.42f, r * 0.19f, center);
    c.Flat([=](V p) { return Polygon(p, star); }, Hex(0xFFF3B0, 0.95f));
}

// Both sizes are half extents, as RoundBox takes them: length 0.8 and thickness 0.3 give a cross
// 1.6 across with bars 0.6 wide. The corner radius follows the thickness, so small crosses keep
// the same look.
float Plus(V p, V c, float length, float thickness) {
    return std::min(RoundBox(p, c, V(length, thickness), thickness * 0.4f),
                    RoundBox(p, c, V(thickness, length), thickness * 0.4f));
}

// Each painter draws one named sprite; returns false for an unknown name.
bool Paint(std::string_view name, Painter& c) {
    // The order of calls inside a branch matters, since later layers cover earlier ones. A name
    // listed in kSprites needs a branch here as well, because Register does not look at the
    // returned value.
    if (name == "star") {
        const auto pts = StarPoints(5, 0.92f, 0.44f, V(0, -0.04f));
        c.Shape([=](V p) { return Polygon(p, pts) + 0.0f; }, kGold);
    } else if (name == "coin") {
        PaintCoin(c, V(0), 0.84f);
    } else if (name == "gem") {
        const std::vector<V> hexagon{{0, 0.9f},  {0.62f, 0.45f},   {0.62f, -0.45f},
                                     {0, -0.9f}, {-0.62f, -0.45f}, {-0.62f, 0.45f}};
        c.Shape([=](V p) { return Polygon(p, hexagon); }, Style{Hex(0x8CFFC0), Hex(0x12A862), Hex(0x08472C)});
        // Intersecting with p.x keeps the part where x is negative, so just the left half is
        // darkened.
        c.Flat([=](V p) { return std::max(Polygon(p, hexagon), p.x); }, glm::vec4(0, 0, 0, 0.12f));
        const std::vector<V> facet{{0, 0.5f},  {0.33f, 0.25f},   {0.33f, -0.25f},
                                   {0, -0.5f}, {-0.33f, -0.25f}, {-0.33f, 0.25f}};
        c.Flat([=](V p) { return Polygon(p, facet); }, glm::vec4(1, 1, 1, 0.3f));
    } else if (name == "diamond") {
        const std::vector<V> outline{{-0.9f, 0.3f}, {-0.5f, 0.72f}, {0.5f, 0.72f}, {0.9f, 0.3f}, {0, -0.85f}};
        c.Shape([=](V p) { return Polygon(p, outline); }, Style{Hex(0xB5F6FF), Hex(0x2AA8E0), Hex(0x0A3F60)});
        // The light crown reuses the four upper corners of the outline, so its edges coincide with
        // the silhouette; move those points in both places together.
        c.Flat(
            [](V p) {
                return Polygon(p, {{-0.9f, 0.3f}, {0.9f, 0.3f}, {0.5f, 0.72f}, {-0.5f, 0.72f}});
            },
            glm::vec4(1, 1, 1, 0.3f));
        c.Flat([](V p) { return Polygon(p, {{-0.32f, 0.3f}, {0.32f, 0.3f}, {0, -0.85f}}); }, glm::vec4(1, 1, 1, 0.18f));
    } else if (name == "cube") {
        const std::vector<V> hexagon{{0, 0.9f},  {0.8f, 0.46f},   {0.8f, -0.46f},
                                     {0, -0.9f}, {-0.8f, -0.46f}, {-0.8f, 0.46f}};
        // The hexagon is the silhouette of a cube seen from a corner. Gloss is off, so the faces
        // are told apart by the two tints below, while the left face keeps the base colour.
        c.Shape([=](V p) { return Polygon(p, hexagon); },
                With(Style{Hex(0xC99BFF), Hex(0x7440DE), Hex(0x2E1063)}, true, false));
        // Top face. It meets the right face at (0, 0.02), the cube's near corner, and its other
        // corners are the hexagon's own, so a change to the hexagon has to be repeated in both
        // faces.
        c.Flat(
            [](V p) {
                return Polygon(p, {{0, 0.9f}, {0.8f, 0.46f}, {0, 0.02f}, {-0.8f, 0.46f}});
            },
            glm::vec4(1, 1, 1, 0.32f));
        c.Flat(
            [](V p) {
                return Polygon(p, {{0, 0.02f}, {0.8f, 0.46f}, {0.8f, -0.46f}, {0, -0.9f}});
            },
            glm::vec4(0, 0, 0, 0.2f));
    } else if (name == "heart") {
        c.Shape(
            [](V p) {
                // The lobes overlap by 0.05 at x = 0, and the plain min keeps the cleft between
                // them sharp; the smooth union then softens just the joins with the lower
                // triangle.
                const float lobes = std::min(Circle(p, V(-0.4f, 0.3f), 0.45f), Circle(p, V(0.4f, 0.3f), 0.45f));
                return SmoothUnion(lobes, Polygon(p, {{-0.8f, 0.12f}, {0.8f, 0.12f}, {0, -0.85f}}), 0.1f);
            },
            Style{Hex(0xFF7A88), Hex(0xDD1E3A), Hex(0x650A17)});
    } else if (name == "shield") {
        const std::vector<V> outline{{-0.75f, 0.72f}, {0, 0.9f},   {0.75f, 0.72f},   {0.72f, 0.0f},
                                     {0.42f, -0.55f}, {0, -0.88f}, {-0.42f, -0.55f}, {-0.72f, 0.0f}};
        c.Shape([=](V p) { return Polygon(p, outline); }, Style{Hex(0x94C6FF), Hex(0x2C68D0), Hex(0x0F2856)});
        // Shades the right half, since -p.x is negative there, and stays 0.14 inside the outline
        // so a lighter border remains.
        c.Flat([=](V p) { return std::max(Polygon(p, outline) + 0.14f, -p.x); }, glm::vec4(0, 0, 0, 0.15f));
        const auto star = StarPoints(5, 0.34f, 0.15f, V(0, 0.05f));
        c.Flat([=](V p) { return Polygon(p, star); }, glm::vec4(1, 1, 1, 0.85f));
    } else if (name == "arrow") {
        c.Shape(
            [](V p) {
                return Polygon(p, {{0, 0.9f},
                                   {0.72f, 0.12f},
                                   {0.28f, 0.12f},
                                   {0.28f, -0.85f},
                                   {-0.28f, -0.85f},
                                   {-0.28f, 0.12f},
                                   {-0.72f, 0.12f}});
            },
            Style{Hex(0xA8FF75), Hex(0x34B324), Hex(0x17520F)});
    } else if (name == "lock") {
        c.Shape(
            [](V p) {
                // The shackle is a half ring above y = 0.25 and two straight legs below it. Ring
                // radius 0.4 and half width 0.1 match the legs' x of 0.4 and radius of 0.1, so the
                // two parts meet without a step.
                if (p.y > 0.25f) return std::fabs(Circle(p, V(0, 0.25f), 0.4f)) - 0.1f;
                return std::min(Segment(p, V(-0.4f, 0.25f), V(-0.4f, -0.1f), 0.1f),
                                Segment(p, V(0.4f, 0.25f), V(0.4f, -0.1f), 0.1f));
            },
            With(kSteel, true, false));
        // The body's top edge lies at y = 0.1 and it is painted second, so it covers the lower
        // ends of the legs.
        c.Shape([](V p) { return RoundBox(p, V(0, -0.38f), V(0.68f, 0.48f), 0.14f); }, With(kGold, false));
        c.Flat(
            [](V p) {
                return std::min(Circle(p, V(0, -0.28f), 0.12f),
                                Polygon(p, {{-0.07f, -0.3f}, {0.07f, -0.3f}, {0.1f, -0.62f}, {-0.1f, -0.62f}}));
            },
            Hex(0x5A3505));
    } else if (name == "gun") {
        c.Shape(
            [](V p) {
                const float barrel = RoundBox(p, V(0.08f, 0.28f), V(0.8f, 0.2f), 0.06f);
                const float grip =
                    Polygon(p, {{-0.72f, 0.12f}, {-0.22f, 0.12f}, {-0.36f, -0.78f}, {-0.8f, -0.72f}}) - 0.04f;
                // The trigger guard is a ring cut off above y = 0.08, which is exactly the
                // barrel's lower edge (0.28 - 0.2), so it appears to hang from the barrel.
                const float guard = std::max(std::fabs(Circle(p, V(-0.02f, 0.02f), 0.22f)) - 0.05f, p.y - 0.08f);
                return std::min({barrel, grip, guard});
            },
            Style{Hex(0x8A94A6), Hex(0x394050), Hex(0x12151B)});
        c.Flat([](V p) { return RoundBox(p, V(0.12f, 0.38f), V(0.62f, 0.04f), 0.03f); }, glm::vec4(1, 1, 1, 0.35f));
    } else if (name == "double_shot") {
        PaintBullet(c, V(-0.32f, -0.62f), 0.0f, 1.1f, 0.19f);
        PaintBullet(c, V(0.32f, -0.62f), 0.0f, 1.1f, 0.19f);
    } else if (name == "diagonal_shot") {
        // Each base lies 0.32 from a common pivot at (0, -0.82) along that bullet's own direction,
        // which spreads the rear ends as well as the tips. At 0 degrees the base is (0, -0.5); at
        // 32 degrees it is about (0.17, -0.55).
        for (float angle : {-32.0f, 0.0f, 32.0f})
            PaintBullet(c, Rotate(V(0, 0.32f), angle) + V(0, -0.82f), angle, 0.95f, 0.15f);
    } else if (name == "grenade") {
        c.Shape([](V p) { return Circle(p, V(0, -0.16f), 0.62f); }, Style{Hex(0x9BD452), Hex(0x3C7A1C), Hex(0x1A360B)});
        c.Flat(
            [](V p) {
                // A cross of grooves centred on the body: the inner min is the distance to the
                // nearer axis. The circle of 0.55 ends the grooves 0.07 short of the rim at 0.62.
                return std::max(Circle(p, V(0, -0.16f), 0.55f),
                                std::min(std::fabs(p.y + 0.16f), std::fabs(p.x)) - 0.03f);
            },
            glm::vec4(0, 0, 0, 0.22f));
        c.Shape(
            [](V p) {
                // Cap, lever and pin ring in one steel shape. The cap reaches down to y = 0.41,
                // below the top of the body at 0.46, so no gap opens between them.
                return std::min({RoundBox(p, V(0, 0.55f), V(0.22f, 0.14f), 0.05f),
                                 Segment(p, V(0.15f, 0.64f), V(0.52f, 0.32f), 0.07f),
                                 std::fabs(Circle(p, V(-0.34f, 0.64f), 0.14f)) - 0.045f});
            },
            With(kSteel, false, false));
    } else if (name == "fire") {
        c.Shape([](V p) { return Flame(p, 1.0f, V(0, -0.05f)); }, kFire);
        // The bright core stays within the outer flame: its base ends near y = -0.8 against -0.9,
        // and its tip near 0.1 against 0.9.
        c.Flat([](V p) { return Flame(p, 0.5f, V(0, -0.38f)); }, Hex(0xFFF3A0, 0.95f));
    } else if (name == "ice") {
        c.Shape(
            [](V p) {
                // Starts larger than any distance that occurs within the sprite, so the first min
                // replaces it.
                float d = 10.0f;
                // Turning the sample point instead of the shape lets one vertical spoke serve
                // three times. Each spoke crosses the centre, so three turns of 60 degrees give
                // six arms.
                for (float angle : {0.0f, 60.0f, 120.0f}) {
                    const V q = Rotate(p, angle);
                    d = std::min(d, Segment(q, V(0, -0.82f), V(0, 0.82f), 0.09f));
                    for (float end : {-0.52f, 0.52f}) {  // the little V branches near both tips
                        // Makes the branches lean outwards at both ends: from y = 0.52 they run to
                        // 0.76, and from -0.52 to -0.76.
                        const float dir = end > 0 ? 1.0f : -1.0f;
                        d = std::min(d, Segment(q, V(0, end), V(0.24f, end + dir * 0.24f), 0.07f));
                        d = std::min(d, Segment(q, V(0, end), V(-0.24f, end + dir * 0.24f), 0.07f));
                    }
                }
                return d;
            },
            With(Style{Hex(0xF0FDFF), Hex(0x5EC4F2), Hex(0x134E7A)}, true, false));
    } else if (name == "blast") {
        const auto outer = StarPoints(11, 0.94f, 0.6f, V(0), 0.1f);
        // The core reaches 0.58 at most (0.55 plus the 0.03 growth below), which is less than the
        // 0.6 of the outer star's valleys, so it stays inside the red whatever the rotation of
        // either star.
        const auto inner = StarPoints(8, 0.55f, 0.32f, V(0), 0.3f);
        c.Shape([=](V p) { return Polygon(p, outer); }, kFire);
        c.Flat([=](V p) { return Polygon(p, inner) - 0.03f; }, Hex(0xFFF6B0));
    } else if (name == "blades") {
        const auto pts = StarPoints(4, 0.94f, 0.26f, V(0), 0.785f);
        // The negated circle punches a hole at the hub. Its radius of 0.13 must stay below the
        // star's inner radius of 0.26, or the blades would come apart.
        c.Shape([=](V p) { return std::max(Polygon(Rotate(p, 12.0f), pts), -Circle(p, V(0), 0.13f)); }, kSteel);
    } else if (name == "speed") {
        c.Shape(
            [](V p) {
                return Polygon(p, {{0.18f, 0.95f},
                                   {-0.58f, -0.06f},
                                   {-0.06f, -0.06f},
                                   {-0.22f, -0.95f},
                                   {0.58f, 0.1f},
                                   {0.06f, 0.1f}});
            },
            Style{Hex(0xFFF27A), Hex(0xFFAA00), Hex(0x664200)});
    } else if (name == "health") {
        c.Shape([](V p) { return Plus(p, V(0), 0.8f, 0.3f); }, Style{Hex(0xFF8080), Hex(0xE02F2F), Hex(0x600C0C)});
    } else if (name == "coin_plus") {
        PaintCoin(c, V(-0.14f, -0.12f), 0.7f);
        c.Shape([](V p) { return Circle(p, V(0.56f, 0.56f), 0.34f); },
                Style{Hex(0x8CF06A), Hex(0x2E9E22), Hex(0x114A0C)});
        c.Flat([](V p) { return Plus(p, V(0.56f, 0.56f), 0.2f, 0.07f); }, glm::vec4(1.0f));
    } else if (name == "fire_rate") {
        // The streaks are painted before the bullet, so it covers them where they overlap. The
        // offset is captured by value, as it changes with each turn of the loop.
        for (float offset : {-0.42f, -0.12f, 0.18f})  // speed streaks behind the bullet
            c.Flat([=](V p) { return Segment(p, V(-0.88f, offset), V(-0.3f, offset - 0.45f), 0.055f); },
                   Hex(0xFFB84D, 0.9f));
        PaintBullet(c, V(-0.35f, -0.45f), 45.0f, 1.0f, 0.22f);
    } else if (name == "vest") {
        // A sleeveless leather vest: body with a V neck and two arm holes, a row of studs.
        const std::vector<V> body{{-0.72f, 0.62f}, {-0.3f, 0.82f}, {0, 0.3f},       {0.3f, 0.82f}, {0.72f, 0.62f},
                                  {0.62f, 0.2f},   {0.7f, -0.85f}, {-0.7f, -0.85f}, {-0.62f, 0.2f}};
        c.Shape([=](V p) { return Polygon(p, body); }, Style{Hex(0xD9A066), Hex(0x8A5225), Hex(0x3D200A)});
        // The seam starts at the point of the V neck, and its lower cap ends exactly on the hem:
        // -0.82 - 0.03 = -0.85.
        c.Flat([](V p) { return Segment(p, V(0, 0.28f), V(0, -0.82f), 0.03f); }, Hex(0x4A2A10, 0.8f));
        for (float y : {0.05f, -0.25f, -0.55f})
            c.Flat([=](V p) { return std::min(Circle(p, V(-0.14f, y), 0.055f), Circle(p, V(0.14f, y), 0.055f)); },
                   Hex(0xFFE08A));
    } else if (name == "helmet") {
        // A tin dome with a brim and a rivet band.
        c.Shape(
            [](V p) {
                // Keeps the part of the circle above y = -0.15. The brim spans -0.32 to -0.12, so
                // it overlaps the flat cut and the two read as one piece.
                const float dome = std::max(Circle(p, V(0, -0.15f), 0.72f), -(p.y + 0.15f));
                return std::min(dome, RoundBox(p, V(0, -0.22f), V(0.9f, 0.1f), 0.06f));
            },
            Style{Hex(0xE4E9F0), Hex(0x7D8796), Hex(0x262C38)});
        // The half width of 0.66 just fits the dome, which is about 0.675 wide to each side at the
        // band's top edge; a wider band would stick out.
        c.Flat([](V p) { return RoundBox(p, V(0, 0.05f), V(0.66f, 0.05f), 0.03f); }, glm::vec4(0, 0, 0, 0.25f));
        for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
            c.Flat([=](V p) { return Circle(p, V(x, 0.05f), 0.045f); }, Hex(0xFFFFFF, 0.9f));
    } else if (name == "chain_mail") {
        // A shirt of interlocking rings.
        const std::vector<V> shirt{{-0.9f, 0.45f}, {-0.45f, 0.78f}, {0.45f, 0.78f},  {0.9f, 0.45f}, {0.7f, 0.1f},
                                   {0.5f, 0.2f},   {0.5f, -0.85f},  {-0.5f, -0.85f}, {-0.5f, 0.2f}, {-0.7f, 0.1f}};
        c.Shape([=](V p) { return Polygon(p, shirt); }, Style{Hex(0xC9D1DC), Hex(0x6C7787), Hex(0x20252E)});
        c.Flat(
            [=](V p) {
                // One ring is drawn per grid cell by folding the plane into cells of this size, so
                // the cost does not grow with the number of rings.
                const V cell(0.2f, 0.18f);
                // The row must change exactly where the fold below wraps. The offsets here and
                // there, 1 and 10, differ by 9, which is 50 rows of 0.18, so the two agree; a new
                // cell height has to keep that difference a whole number of rows.
                const float row = std::floor((p.y + 1.0f) / cell.y);
                // Odd rows move sideways by half a cell, 0.1, which staggers the rings like
                // bricks.
                const V q(p.x + (static_cast<int>(row) % 2 ? cell.x * 0.5f : 0.0f), p.y);
                // Adding 10 keeps the argument of fmod positive, since its result takes the sign
                // of its input and the pattern would otherwise break at zero. Subtracting half a
                // cell puts the origin at the cell's centre.
                const V local(std::fmod(q.x + 10.0f, cell.x) - cell.x * 0.5f,
                              std::fmod(q.y + 10.0f, cell.y) - cell.y * 0.5f);
                // A ring extends to 0.07 + 0.018 = 0.088, just under half the cell height of 0.09,
                // so no cell edge clips it. The second term keeps the pattern 0.06 inside the
                // shirt's edge.
                return std::max(std::fabs(glm::length(local) - 0.07f) - 0.018f, Polygon(p, shirt) + 0.06f);
            },
            glm::vec4(0.1f, 0.12f, 0.16f, 0.55f));
    } else if (name == "steel_plate") {
        // A breastplate: a broad rounded plate with a raised ridge down the middle.
        const std::vector<V> plate{{-0.8f, 0.7f}, {-0.3f, 0.55f}, {0.3f, 0.55f},   {0.8f, 0.7f},
                                   {0.7f, -0.2f}, {0.35f, -0.8f}, {-0.35f, -0.8f}, {-0.7f, -0.2f}};
        // Subtracting 0.04 grows the polygon and rounds its outer corners.
        c.Shape([=](V p) { return Polygon(p, plate) - 0.04f; }, Style{Hex(0xDCE6F2), Hex(0x5E6F86), Hex(0x1A2230)});
        c.Flat([](V p) { return Segment(p, V(0, 0.5f), V(0, -0.72f), 0.07f); }, glm::vec4(1, 1, 1, 0.45f));
        c.Flat([](V p) { return std::fabs(Circle(p, V(0, 1.15f), 0.72f)) - 0.03f; }, glm::vec4(0, 0, 0, 0.3f));
    } else if (name == "sling") {
        // A wooden Y fork with a band and a stone in its pouch.
        c.Shape(
            [](V p) {
                return std::min({Segment(p, V(0, -0.88f), V(0, -0.1f), 0.13f),
                                 Segment(p, V(0, -0.1f), V(-0.5f, 0.72f), 0.12f),
                                 Segment(p, V(0, -0.1f), V(0.5f, 0.72f), 0.12f)});
            },
            Style{Hex(0xC98B4E), Hex(0x7A4A1E), Hex(0x36200A)});
        c.Flat(
            [](V p) {
                return std::min(Segment(p, V(-0.5f, 0.72f), V(-0.12f, 0.28f), 0.035f),
                                Segment(p, V(0.5f, 0.72f), V(0.12f, 0.28f), 0.035f));
            },
            Hex(0xE04848));
        // Drawn last to hide the inner ends of the band, which lie within the stone's radius of
        // 0.17.
        c.Shape([](V p) { return Circle(p, V(0, 0.26f), 0.17f); },
                With(Style{Hex(0xB8BCC4), Hex(0x6A6F78), Hex(0x24262B)}, false, true));
    } else if (name == "flask") {
        // A round glass flask of orange fire with a cork.
        c.Shape(
            [](V p) {
                // The smooth union forms a curved shoulder where the neck enters the round body.
                return SmoothUnion(Circle(p, V(0, -0.3f), 0.58f), RoundBox(p, V(0, 0.38f), V(0.17f, 0.3f), 0.05f),
                                   0.12f);
            },
            Style{Hex(0xCFEFFF), Hex(0x6FA9C8), Hex(0x1D3D52)});
        // The liquid is a circle 0.1 smaller than the body, leaving a glass wall, and is cut level
        // at y = -0.2.
        c.Flat([](V p) { return std::max(Circle(p, V(0, -0.3f), 0.48f), p.y + 0.2f); }, Hex(0xFF7A1C, 0.95f));
        c.Flat([](V p) { return Flame(p, 0.26f, V(0, -0.42f)); }, Hex(0xFFF3A0, 0.95f));
        // The cork's lower edge at 0.66 sits slightly below the neck's top at 0.68, so the bottle
        // looks closed.
        c.Shape([](V p) { return RoundBox(p, V(0, 0.78f), V(0.2f, 0.12f), 0.04f); },
                With(Style{Hex(0xD9A066), Hex(0x8A5225), Hex(0x3D200A)}, false, false));
    } else if (name == "medkit") {
        // A white case with a handle and a red cross.
        c.Shape(
            [](V p) {
                const float handle =
                    std::max(std::fabs(RoundBox(p, V(0, 0.6f), V(0.3f, 0.2f), 0.12f)) - 0.06f, -(p.y - 0.5f));
                return std::min(RoundBox(p, V(0, -0.15f), V(0.85f, 0.62f), 0.14f), handle);
            },
            Style{Hex(0xFFFFFF), Hex(0xC9CED8), Hex(0x39404D)});
        // Shares its centre with the case, (0, -0.15), so the two must be moved together.
        c.Flat([](V p) { return Plus(p, V(0, -0.15f), 0.38f, 0.13f); }, Hex(0xE02F2F));
    } else if (name == "magnet") {
        // A red horseshoe magnet with steel tips, pulling a little gem.
        c.Shape(
            [](V p) {
                // The lower half of a ring with radius 0.55 and half width 0.2. Each arm has the
                // same centre line and half width and begins at y = 0.1, where the ring is cut, so
                // the horseshoe is continuous.
                const float ring = std::max(std::fabs(Circle(p, V(0, 0.1f), 0.55f)) - 0.2f, p.y - 0.1f);
                return std::min({ring, RoundBox(p, V(-0.55f, 0.42f), V(0.2f, 0.32f), 0.02f),
                                 RoundBox(p, V(0.55f, 0.42f), V(0.2f, 0.32f), 0.02f)});
            },
            Style{Hex(0xFF6A5C), Hex(0xC8201A), Hex(0x550A08)});
        c.Flat(
            [](V p) {
                // The tips use the arms' width and rise to 0.76, slightly past the arms' end at
                // 0.74, so no red shows above the steel.
                return std::min(RoundBox(p, V(-0.55f, 0.64f), V(0.2f, 0.12f), 0.02f),
                                RoundBox(p, V(0.55f, 0.64f), V(0.2f, 0.12f), 0.02f));
            },
            Hex(0xE8ECF2));
        c.Shape(
            [](V p) {
                // The gem is 0.2 wide to each side, inside the gap of 0.35 that the arms leave.
                return Polygon(p, {{0, 0.2f}, {0.2f, 0.42f}, {0, 0.64f}, {-0.2f, 0.42f}});
            },
            With(Style{Hex(0x8CFFC0), Hex(0x12A862), Hex(0x08472C)}, false));
    } else if (name == "armour") {
        // A cuirass of cut crystal: a diamond-blue breastplate with facet lines.
        const std::vector<V> plate{{-0.85f, 0.65f}, {-0.35f, 0.82f}, {0, 0.55f},  {0.35f, 0.82f},
                                   {0.85f, 0.65f},  {0.6f, -0.3f},   {0, -0.88f}, {-0.6f, -0.3f}};
        c.Shape([=](V p) { return Polygon(p, plate); }, Style{Hex(0xB5F6FF), Hex(0x2AA8E0), Hex(0x0A3F60)});
        c.Flat(
            [](V p) {
                return std::min({Segment(p, V(0, 0.55f), V(0, -0.85f), 0.025f),
                                 Segment(p, V(-0.6f, 0.2f), V(0, -0.3f), 0.025f),
                                 Segment(p, V(0.6f, 0.2f), V(0, -0.3f), 0.025f)});
            },
            glm::vec4(1, 1, 1, 0.55f));
    } else if (name == "idol") {
        // A little golden statue on a plinth: round head, body, arms raised.
        c.Shape(
            [](V p) {
                const float head = Circle(p, V(0, 0.55f), 0.24f);
                const float body = Polygon(p, {{-0.3f, 0.3f}, {0.3f, 0.3f}, {0.42f, -0.5f}, {-0.42f, -0.5f}});
                const float arms = std::min(Segment(p, V(-0.25f, 0.2f), V(-0.62f, 0.6f), 0.09f),
                                            Segment(p, V(0.25f, 0.2f), V(0.62f, 0.6f), 0.09f));
                const float plinth = RoundBox(p, V(0, -0.68f), V(0.62f, 0.18f), 0.05f);
                // The head ends at y = 0.31 and the body starts at 0.3, so the smooth union is
                // what bridges the neck. The plinth's top at -0.5 coincides with the body's foot.
                return std::min({SmoothUnion(head, body, 0.08f), arms, plinth});
            },
            kGold);
        c.Flat([](V p) { return std::min(Circle(p, V(-0.08f, 0.58f), 0.04f), Circle(p, V(0.08f, 0.58f), 0.04f)); },
               Hex(0x7A3F05));
    } else if (name == "star_charm") {
        // A purple star hanging from a ring: a charm, not the plain gold star.
        const auto pts = StarPoints(5, 0.72f, 0.34f, V(0, -0.2f));
        c.Flat([](V p) { return std::fabs(Circle(p, V(0, 0.72f), 0.14f)) - 0.045f; }, Hex(0xFFE08A));
        c.Shape([=](V p) { return Polygon(p, pts); }, Style{Hex(0xE2B8FF), Hex(0x8A3FD8), Hex(0x33105A)});
        c.Flat([](V p) { return Circle(p, V(0, -0.18f), 0.12f); }, glm::vec4(1, 1, 1, 0.7f));
    } else if (name == "sound_on" || name == "sound_half" || name == "sound_off") {
        // A speaker; two sound waves at full volume, one at half, a cross when off.
        const Style white{Hex(0xFFFFFF), Hex(0xD5DBE8), Hex(0x1C2233)};
        c.Shape(
            [](V p) {
                return std::min(RoundBox(p, V(-0.55f, 0), V(0.16f, 0.22f), 0.04f),
                                Polygon(p, {{-0.45f, 0.22f}, {0.0f, 0.6f}, {0.0f, -0.6f}, {-0.45f, -0.22f}}));
            },
            With(white, false, false));
        // Doubles as the choice of the off state: zero waves leads to the red cross below.
        const int waves = name == "sound_on" ? 2 : name == "sound_half" ? 1 : 0;
        for (int i = 0; i < waves; ++i) {
            // Gives radii of 0.3 and 0.56 for the first and second wave.
            const float r = 0.3f + 0.26f * static_cast<float>(i);
            c.Flat(
                [=](V p) {
                    // The second term is negative only where |y| < 0.8 x, a wedge opening to the
                    // right by about 39 degrees either way, so each ring is reduced to an arc in
                    // front of the speaker.
                    return std::max(std::fabs(Circle(p, V(0.05f, 0), r)) - 0.06f, std::fabs(p.y) - 0.8f * p.x);
                },
                glm::vec4(1.0f));
        }
        if (waves == 0)
            c.Flat(
                [](V p) {
                    return std::min(Segment(p, V(0.25f, 0.25f), V(0.75f, -0.25f), 0.08f),
                                    Segment(p, V(0.25f, -0.25f), V(0.75f, 0.25f), 0.08f));
                },
                Hex(0xFF5A5A));
    } else {
        return false;
    }
    return true;
}

// The name is a plain pointer that Names passes on to callers, so it has to refer to storage that
// lasts for the whole run, such as a string literal.
struct Entry {
    const char* name;
    int size;  // pixels square
};

// The single list behind both Register and Names; its order is the order Names reports.
constexpr Entry kSprites[] = {
    {"star", 128},
    {"coin", 128},
    {"gem", 128},
    {"diamond", 128},
    {"cube", 128},
    {"heart", 128},
    {"shield", 128},
    {"arrow", 128},
    {"lock", 128},
    {"gun", 128},
    {"double_shot", 128},
    {"diagonal_shot", 128},
    {"grenade", 128},
    {"fire", 128},
    {"ice", 128},
    {"blast", 128},
    {"blades", 128},
    {"speed", 128},
    {"health", 128},
    {"coin_plus", 128},
    {"fire_rate", 128},
    // Card art of its own, so that no two cards look alike.
    {"vest", 128},
    {"helmet", 128},
    {"chain_mail", 128},
    {"steel_plate", 128},
    {"sling", 128},
    {"flask", 128},
    {"medkit", 128},
    {"magnet", 128},
    {"armour", 128},
    {"idol", 128},
    {"star_charm", 128},
    // The Armory's volume button.
    {"sound_on", 128},
    {"sound_half", 128},
    {"sound_off", 128},
};

}  // namespace

void GameSprites::Register() {
    // Later calls return at once, so repeated set-up does not register sprites twice. The flag is
    // not synchronised, so calls belong on one thread.
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const Entry& e : kSprites) {
        // The callback captures this string by value and so owns its name whenever the factory
        // runs it.
        const std::string name = e.name;
        engine::SpriteFactory::Register(name, e.size, 0.0f, [name](Painter& painter) { Paint(name, painter); });
    }
    // Not an icon: the low-health warning's glow, stretched over the whole screen. The shallower
    // vertical depth makes it about as deep at the top and bottom as at the sides of a 9:16 phone.
    engine::SpriteFactory::Register("edge_fade", 128, 0.0f,
                                    [](Painter& painter) { painter.EdgeFade(V(0.36f, 0.2f), glm::vec4(1.0f)); });
}

std::span<const char* const> GameSprites::Names() {
    // Built on the first call and kept for the rest of the run, which is what keeps the returned
    // span valid. It holds the table's names alone, so edge_fade is registered but not listed.
    static const auto names = [] {
        std::array<const char*, std::size(kSprites)> list{};
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = kSprites[i].name;
        return list;
    }();
    return names;
}

}  // namespace game::scenes
