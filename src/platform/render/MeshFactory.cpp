/*
 * Generates primitive shapes as CPU arrays and merges them into larger meshes; no GL call is made
 * here. Most shapes hand AddGrid a function from (u, v) to a position and normal, while discs,
 * panels and plain boxes add their vertices directly. Triangles all end in AddTriangle, which
 * picks the winding from the vertex normals, so a shape has to get its normals right and need not
 * care about index order. Vertices must therefore be added before the triangles that use them.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr float kPi = glm::pi<float>();

// Leaves colors alone: primitives keep that array empty, which counts as white, and Combine fills
// it itself.
uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds a triangle facing the side its vertex normals point to, whatever order it comes in.
// In our left-handed frame a counter-clockwise screen triangle has cross(b-a, c-a)
// pointing away from the viewer, i.e. against the normal.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // Only the sign of the dot product matters, so the sum is not normalised.
    const glm::vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
    // For a=(0,0,0), b=(1,0,0), c=(1,1,0) the cross product is (0,0,1). With normals along -z the
    // dot product is -3 and the order stays; with normals along +z it is 3, so b and c swap.
    if (glm::dot(face, normal) > 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Grid cells at a sphere's poles collapse to slivers of zero area; those are skipped.
void AddTriangleIfArea(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The cross product's length is twice the area, so this drops triangles under about 5e-8
    // square metres.
    if (glm::dot(face, face) > 1e-14f) AddTriangle(m, a, b, c);
}

// The corners must run round the outline in either direction, because the quad is split along a-c.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// Grid of (columns+1) x (rows+1) vertices from `vertexAt(u, v)`; u, v in 0..1.
template <typename VertexAt>
void AddGrid(Mesh& m, int columns, int rows, VertexAt vertexAt) {
    // Indices start after what the mesh already holds, so Box can append one grid per face.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            // Both u=0 and u=1 get a column. On a closed shape these coincide in space but keep
            // separate UVs, so the texture does not run backwards across the last cell.
            const float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
            auto [p, n] = vertexAt(u, v);
            AddVertex(m, p, n, {u, v});
        }
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Vertices lie row by row. With 2 columns the stride is 3, so the cell at r=1, c=1
            // starts at base+4 and uses corners 4, 5, 8 and 7.
            const uint32_t i = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            AddTriangleIfArea(m, i, i + 1, i + stride + 1);
            AddTriangleIfArea(m, i, i + stride + 1, i + stride);
        }
}

// Each face of a box: normal, and two in-plane axes (u, v) so that u x v agrees with our UV
// layout.
struct BoxFace {
    glm::vec3 n, u, v;
};
// In each entry u x v equals -n, and the four upright faces have v along +y, so their textures
// stand upright.
constexpr BoxFace kBoxFaces[] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// Flat disc in the y = `y` plane facing `normalY` (+1 or -1).
void AddDisc(Mesh& m, float radius, float y, float normalY, int segments) {
    const glm::vec3 n(0.0f, normalY, 0.0f);
    const uint32_t center = AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    // Repeats the first rim point at the end, so the triangle loop can use s+1 without wrapping.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * s / segments;
        const float x = std::cos(a), z = std::sin(a);
        AddVertex(m, {x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
    }
    for (int s = 0; s < segments; ++s)
        AddTriangle(m, center, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    // A negative size gives the same box as its positive counterpart.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    for (const BoxFace& f : kBoxFaces) {
        uint32_t idx[4];
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            // For size (2,4,6), h is (1,2,3); on the +x face corner (1,-1) gives (1,-1,1) * h =
            // (1,-2,3), with UV (1,0). Faces share no vertices, so each keeps its own flat normal.
            const glm::vec3 p = (f.n + f.u * corners[k].x + f.v * corners[k].y) * h;
            idx[k] = AddVertex(*mesh, p, f.n, (corners[k] + 1.0f) * 0.5f);
        }
        AddQuad(*mesh, idx[0], idx[1], idx[2], idx[3]);
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size, float maxCell) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Cells along a face edge `extent` metres long.
    const auto cells = [maxCell](float extent) {
        // An edge of 5 with maxCell 2 gives ceil(2.5) = 3 cells. The small subtraction stops
        // rounding error from turning an exact 2 into 3, and the minimum of 1 covers a zero
        // extent. A maxCell of zero or less means no division.
        return maxCell > 0 ? std::max(1, static_cast<int>(std::ceil(extent / maxCell - 1e-4f))) : 1;
    };
    for (const BoxFace& f : kBoxFaces) {
        // f.u is a unit axis, so the dot product picks the half size along it.
        const int columns = cells(2.0f * glm::dot(glm::abs(f.u), h));
        const int rows = cells(2.0f * glm::dot(glm::abs(f.v), h));
        AddGrid(*mesh, columns, rows, [&](float u, float v) {
            return std::pair{(f.n + f.u * (2.0f * u - 1.0f) + f.v * (2.0f * v - 1.0f)) * h, f.n};
        });
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 4);  // four keeps the bounds a full diameter on x and z
    // Two rings are the fewest that leave a row of vertices between the poles.
    rings = std::max(rings, 2);
    AddGrid(*mesh, segments, rings, [radius](float u, float v) {
        const float theta = u * 2.0f * kPi, phi = v * kPi;  // phi from the south pole
        // The unit direction serves as the normal and, scaled by the radius, as the position.
        const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
        return std::pair{n * radius, n};
    });
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    // A height below twice the radius leaves no straight part, and the result is a sphere of that
    // radius, taller than asked.
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
    const int capRings = std::max(segments / 4, 2);
    // The extra row is the straight part. With 20 segments capRings is 5 and rows is 11: vertex
    // rows 0 to 5 form the lower cap and 6 to 11 the upper one.
    const int rows = capRings * 2 + 1;
    AddGrid(*mesh, segments, rows, [=](float u, float v) {
        const float theta = u * 2.0f * kPi;
        // Recovers the whole row number from v; rounding matters because truncating could land one
        // row low.
        const int row = static_cast<int>(std::lround(v * rows));
        float phi, yOffset;
        if (row <= capRings) {
            phi = 0.5f * kPi * row / capRings;
            yOffset = -half;
        } else {
            // Row capRings+1 starts at the equator again, so rows 5 and 6 of the example differ
            // only in yOffset and join as a straight wall.
            phi = 0.5f * kPi + 0.5f * kPi * (row - capRings - 1) / capRings;
            yOffset = half;
        }
        const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
        return std::pair{n * radius + glm::vec3(0.0f, yOffset, 0.0f), n};
    });
    // V by height so textures do not stretch on the straight part.
    for (size_t i = 0; i < mesh->positions.size(); ++i)
        mesh->uvs[i].y = (mesh->positions[i].y + half + radius) / (2.0f * (half + radius));
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    AddGrid(*mesh, segments, 1, [=](float u, float v) {
        const float theta = u * 2.0f * kPi;
        const glm::vec3 n(std::cos(theta), 0.0f, std::sin(theta));
        return std::pair{n * radius + glm::vec3(0.0f, -h + v * height, 0.0f), n};
    });
    // The discs bring their own rim vertices with vertical normals, which keeps the edge with the
    // side sharp.
    AddDisc(*mesh, radius, h, 1.0f, segments);
    AddDisc(*mesh, radius, -h, -1.0f, segments);
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
    auto mesh = std::make_shared<Mesh>();
    subdivisions = std::max(subdivisions, 1);
    // Makes subdivisions squared cells, so doubling the value quadruples the triangles.
    AddGrid(*mesh, subdivisions, subdivisions, [=](float u, float v) {
        return std::pair{glm::vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), glm::vec3(0, 1, 0)};
    });
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    AddGrid(*mesh, 1, 1, [=](float u, float v) {
        // U grows with +x, which is to the right for a viewer looking along +z, so the texture is
        // not mirrored.
        return std::pair{glm::vec3((u - 0.5f) * width, (v - 0.5f) * height, 0.0f), glm::vec3(0, 0, -1)};
    });
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::RoundedPanel(float width, float height, float radius, float depth,
                                                int cornerSegments) {
    auto mesh = std::make_shared<Mesh>();
    cornerSegments = std::max(cornerSegments, 1);
    // Beyond half the shorter side the corner arcs would overlap. Width and height must be
    // positive, as uvOf divides by them.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(width, height));
    const float hw = width * 0.5f, hh = height * 0.5f, hd = depth * 0.5f;
    // Outline, counter-clockwise from the right-top corner arc.
    std::vector<glm::vec2> outline;
    // The order must match the angles below: corner c sweeps from c*90 to (c+1)*90 degrees, so the
    // second one, left-top, covers 90 to 180.
    const glm::vec2 centers[4] = {{hw - radius, hh - radius},
                                  {-hw + radius, hh - radius},
                                  {-hw + radius, -hh + radius},
                                  {hw - radius, -hh + radius}};
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= cornerSegments; ++s) {
            // Both ends of each arc are included, and the straight sides are the gaps between one
            // arc's end and the next one's start. Six segments give 4 * 7 = 28 points.
            const float a = 0.5f * kPi * (c + static_cast<float>(s) / cornerSegments);
            outline.push_back(centers[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    const auto uvOf = [=](glm::vec2 p) { return glm::vec2(p.x / width + 0.5f, p.y / height + 0.5f); };
    for (float side : {-1.0f, 1.0f}) {  // front (-z) and back (+z) faces
        const glm::vec3 n(0.0f, 0.0f, side);
        const uint32_t center = AddVertex(*mesh, {0.0f, 0.0f, side * hd}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(mesh->positions.size());
        for (glm::vec2 p : outline) AddVertex(*mesh, {p.x, p.y, side * hd}, n, uvOf(p));
        // A fan from the centre covers the face because the outline is convex; the modulo closes
        // the last triangle.
        for (size_t i = 0; i < outline.size(); ++i)
            AddTriangle(*mesh, center, first + static_cast<uint32_t>(i),
                        first + static_cast<uint32_t>((i + 1) % outline.size()));
    }
    // Rim: one quad per outline edge, normals from the edge direction.
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // With a zero radius the points of a corner coincide, and normalising such an edge would
        // divide by zero.
        if (glm::length(b - a) < 1e-6f) continue;
        const glm::vec2 e = glm::normalize(b - a);
        // Turning the edge clockwise points outward on a counter-clockwise outline: the right side
        // runs (0,1) and gets (1,0).
        const glm::vec3 n(e.y, -e.x, 0.0f);
        const float u0 = static_cast<float>(i) / outline.size(), u1 = static_cast<float>(i + 1) / outline.size();
        const uint32_t v0 = AddVertex(*mesh, {a.x, a.y, -hd}, n, {u0, 0});
        const uint32_t v1 = AddVertex(*mesh, {b.x, b.y, -hd}, n, {u1, 0});
        const uint32_t v2 = AddVertex(*mesh, {b.x, b.y, hd}, n, {u1, 1});
        const uint32_t v3 = AddVertex(*mesh, {a.x, a.y, hd}, n, {u0, 1});
        AddQuad(*mesh, v0, v1, v2, v3);
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Combine(const std::vector<MeshPart>& parts) {
    auto mesh = std::make_shared<Mesh>();
    for (const MeshPart& part : parts) {
        // Skipped parts are not logged. If none is usable the result is empty, which IsValid
        // rejects.
        if (!part.mesh || !part.mesh->IsValid()) continue;
        const Mesh& src = *part.mesh;
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // turns (1,1,0) into (0.5,1,0) before normalising. The transform must be invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A mirroring transform flips the winding; AddTriangle re-derives it from the normals.
        const uint32_t base = static_cast<uint32_t>(mesh->positions.size());
        for (size_t i = 0; i < src.positions.size(); ++i) {
            const glm::vec3 p = glm::vec3(part.transform * glm::vec4(src.positions[i], 1.0f));
            glm::vec3 n = normalMatrix * src.normals[i];
            const float len = glm::length(n);
            // A normal too short to normalise becomes straight up.
            n = len > 1e-8f ? n / len : glm::vec3(0, 1, 0);
            AddVertex(*mesh, p, n, src.uvs[i]);
            glm::vec4 color = src.colors.empty() ? glm::vec4(1.0f) : src.colors[i];
            if (part.color) color *= glm::vec4(part.color->r, part.color->g, part.color->b, part.color->a);
            // Pushed for untinted parts too, since colors must be empty or match positions in
            // length.
            mesh->colors.push_back(color);
        }
        // Source indices count from the part's first vertex, so base shifts them: index 2 of a
        // part added after 24 vertices becomes 26.
        for (size_t t = 0; t + 2 < src.indices.size(); t += 3)
            AddTriangle(*mesh, base + src.indices[t], base + src.indices[t + 1], base + src.indices[t + 2]);
    }
    return mesh;
}

}  // namespace engine
