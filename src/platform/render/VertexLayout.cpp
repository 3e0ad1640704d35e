/*
 * Records in the bound vertex array how shader attributes read the array buffer bound at the time
 * of the call. Each attribute remembers its own buffer, so a mesh draw can take vertices from one
 * and instances from another, at locations that do not overlap. Batch vertices reuse locations 4
 * and 5 for other data, so they need a vertex array apart from instanced meshes.
 */
#include "platform/render/VertexLayout.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {
// With a buffer bound, GL reads the pointer argument as a byte offset into it, hence the cast.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

void VertexLayout::BindMeshVertex() {
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, color)));
}

void VertexLayout::BindInstances(size_t byteOffset) {
    const GLsizei stride = sizeof(InstanceData);
    // An attribute holds at most four floats, so the matrix takes one location per column. With
    // byteOffset 112, column 2 starts at 112 + 0 + 32 = 144.
    for (unsigned c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModel + c);
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(byteOffset + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel + c, 1);
    }
    for (unsigned r = 0; r < 3; ++r) {
        glEnableVertexAttribArray(kNormalRows + r);
        glVertexAttribPointer(kNormalRows + r, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(byteOffset + offsetof(InstanceData, normalRow0) + r * sizeof(glm::vec4)));
        glVertexAttribDivisor(kNormalRows + r, 1);
    }
}

void VertexLayout::BindBatchVertex() {
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(kBatchOutline);
    glVertexAttribPointer(kBatchOutline, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(BatchVertex, outlineColor)));
    glEnableVertexAttribArray(kBatchParams);
    glVertexAttribPointer(kBatchParams, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BatchVertex, params)));
}

}  // namespace engine
