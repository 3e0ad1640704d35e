/*
 * Streams quads into one vertex buffer and draws them through an index buffer whose pattern
 * repeats for each quad, so the indices are rewritten just when a batch outgrows them. Upload
 * creates the GL objects on its first call and has to come before Draw, which does nothing until
 * then.
 */
#include "platform/render/QuadBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace engine {

QuadBatch::~QuadBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void QuadBatch::EnsureIndices(int quads) {
    if (quads <= indexedQuads_) return;
    const int capacity = std::max(quads, std::max(indexedQuads_ * 2, 1024));
    indexScratch_.resize(static_cast<size_t>(capacity) * 6);
    for (int q = 0; q < capacity; ++q) {
        const uint32_t b = static_cast<uint32_t>(q) * 4;
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4,
        // 6, 7.
        const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::memcpy(&indexScratch_[static_cast<size_t>(q) * 6], quad, sizeof quad);
    }
    // This binding is recorded in the bound vertex array, so Upload binds vao_ before it calls
    // here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                 indexScratch_.data(), GL_STATIC_DRAW);
    indexedQuads_ = capacity;
}

void QuadBatch::Upload(const std::vector<BatchVertex>& vertices) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        VertexLayout::BindBatchVertex();
    }
    glBindVertexArray(vao_);
    EnsureIndices(static_cast<int>(vertices.size() / 4));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices.size() * sizeof(BatchVertex);
    if (bytes > vertexCapacity_) {
        // At least doubling keeps reallocations rare while batches grow.
        vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void QuadBatch::Draw(int firstQuad, int quadCount) const {
    if (quadCount <= 0 || !vao_) return;
    glBindVertexArray(vao_);
    // With an index buffer bound, the last argument is a byte offset: quad 2 starts at 2 * 6 * 4 =
    // 48.
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(firstQuad) * 6 * sizeof(uint32_t)));
}

void QuadBatch::AddQuad(std::vector<BatchVertex>& out, const glm::vec3 corners[4], const glm::vec2 uvs[4],
                        const uint8_t color[4]) {
    for (int k = 0; k < 4; ++k) {
        BatchVertex v{};
        v.position = corners[k];
        v.uv = uvs[k];
        std::memcpy(v.color, color, 4);
        out.push_back(v);
    }
}

void QuadBatch::PackColor(const Color& color, uint8_t out[4]) {
    const float c[4] = {color.r, color.g, color.b, color.a};
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128 and 1 becomes 255.
    for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace engine
