#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"

namespace engine {

// One primitive placed into a combined mesh; `color` tints its vertices when given.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};
    std::optional<Color> color;
};

// Builds primitive meshes centred on the origin (metres), with outward unit normals, UVs in
// 0..1 and counter-clockwise front faces. Segment counts are clamped to sane minimums.
class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    // The same box with each face divided into a grid of cells at most `maxCell` metres on a
    // side (same UVs), for surfaces lit per vertex.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size, float maxCell);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Total height includes both hemispherical caps; the axis is y.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Horizontal (XZ) plane facing +y.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // Vertical (XY) quad facing -z, i.e. towards a camera that looks along +z.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // A slab with rounded corners in XY, `depth` thick along z (signs, panels, buttons).
    static std::shared_ptr<Mesh> RoundedPanel(float width, float height, float radius, float depth,
                                              int cornerSegments = 6);
    // Merges parts into one mesh (one draw) for low-poly props and characters.
    static std::shared_ptr<Mesh> Combine(const std::vector<MeshPart>& parts);
};

}  // namespace engine
