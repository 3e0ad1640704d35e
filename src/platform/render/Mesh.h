#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Axis-aligned box in the mesh's own space (metres).
struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
};

// Triangle mesh: CPU arrays plus GPU buffers made on first draw. Arrays may be edited freely;
// call MarkDirty() afterwards so the next draw uploads them again. Winding: counter-clockwise
// as seen from the side the normals point to (y up, z forward, left-handed).
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;  // per vertex; empty means white
    std::vector<uint32_t> indices;  // three per triangle

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    MeshBounds Bounds() const;
    // True when every array agrees in length and every index is in range.
    bool IsValid() const;

    void MarkDirty() { dirty_ = true; }

    // Makes or refreshes the GPU buffers; needs a current GL context. False (logged) for an
    // invalid mesh, which is then not drawn.
    bool Upload() const;
    unsigned int vao() const { return vao_; }
    int indexCount() const { return uploadedIndexCount_; }

private:
    void ReleaseGpu() const;

    mutable unsigned int vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable int uploadedIndexCount_ = 0;
    mutable bool dirty_ = true;
    mutable bool warned_ = false;
};

}  // namespace engine
