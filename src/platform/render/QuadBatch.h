#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/render/VertexLayout.h"

namespace engine {

// GPU side of a dynamic quad batch: four BatchVertex per quad (top-left, top-right,
// bottom-right, bottom-left) drawn as indexed triangles. Upload once per frame, then draw
// ranges. Buffers only grow, so steady frames allocate nothing.
class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Needs a current GL context.
    void Upload(const std::vector<BatchVertex>& vertices);
    // Draws quads [firstQuad, firstQuad + quadCount) of the last upload with the bound program.
    void Draw(int firstQuad, int quadCount) const;

    // Appends a quad from four corners with one colour.
    static void AddQuad(std::vector<BatchVertex>& out, const glm::vec3 corners[4], const glm::vec2 uvs[4],
                        const uint8_t color[4]);

    // Colour 0..1 to the batch's 8-bit vertex colour (clamped).
    static void PackColor(const Color& color, uint8_t out[4]);

private:
    void EnsureIndices(int quads);

    unsigned int vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexCapacity_ = 0;  // bytes
    int indexedQuads_ = 0;
    std::vector<uint32_t> indexScratch_;
};

}  // namespace engine
