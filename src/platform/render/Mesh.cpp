/*
 * Checks a mesh's CPU arrays and copies them into GL buffers when they are needed. Upload does the
 * work only if the mesh is dirty or has no vertex array yet; it validates, interleaves, fills the
 * buffers and then clears the dirty flag. The GL names are mutable, so a const mesh can still be
 * uploaded.
 */
#include "platform/render/Mesh.h"

#include <GLES3/gl3.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/VertexLayout.h"

namespace engine {

Mesh::~Mesh() { ReleaseGpu(); }

// Needs a current GL context if anything was uploaded; a mesh that never was makes no GL call.
void Mesh::ReleaseGpu() const {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
}

MeshBounds Mesh::Bounds() const {
    MeshBounds bounds;
    if (positions.empty()) return bounds;
    // Starts from a real point, since starting from zero would wrongly include the origin.
    bounds.min = bounds.max = positions.front();
    for (const glm::vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if (n == 0 || indices.empty() || indices.size() % 3 != 0) return false;
    if (normals.size() != n || uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

bool Mesh::Upload() const {
    if (!dirty_ && vao_) return true;
    if (!IsValid()) {
        // Without this flag a broken mesh would log again on each attempt to upload it.
        if (!warned_) {
            Log::Warning("Mesh: inconsistent arrays (" + std::to_string(positions.size()) + " positions, " +
                         std::to_string(indices.size()) + " indices); not drawn");
            warned_ = true;
        }
        return false;
    }
    // Interleaved once into a buffer kept for the next upload: a mesh drawn for the first time
    // mid-ride (a boss, a new effect) then allocates only when it is the largest so far.
    static std::vector<MeshVertex> vertices;
    vertices.resize(positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = positions[i];
        vertices[i].normal = normals[i];
        vertices[i].uv = uvs[i];
        vertices[i].color = colors.empty() ? glm::vec4(1.0f) : colors[i];
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first and unbound before the
    // index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    VertexLayout::BindMeshVertex();
    glBindVertexArray(0);
    uploadedIndexCount_ = static_cast<int>(indices.size());
    dirty_ = false;
    return true;
}

}  // namespace engine
