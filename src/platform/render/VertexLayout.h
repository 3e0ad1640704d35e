#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// Vertex of a static mesh as stored on the GPU.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// Per-instance data of an instanced mesh draw.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 normalRow0;  // rows of the normal matrix (inverse transpose of model), w unused
    glm::vec4 normalRow1;
    glm::vec4 normalRow2;
};

// Vertex of every dynamic batch (UI, text, particles, ribbons, blob shadows).
struct BatchVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint8_t color[4];
    uint8_t outlineColor[4];  // text only
    glm::vec2 params;         // text: outline width in distance units, unused else
};

// Attribute locations shared by the built-in shaders and the VAO set-up.
class VertexLayout {
public:
    static constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
    static constexpr unsigned kModel = 4;       // 4 columns: 4..7
    static constexpr unsigned kNormalRows = 8;  // 3 rows: 8..10
    static constexpr unsigned kBatchOutline = 4, kBatchParams = 5;

    // Sets up attributes 0..3 for the bound array buffer of MeshVertex.
    static void BindMeshVertex();
    // Points the instance attributes at the bound array buffer, starting at `byteOffset`.
    static void BindInstances(size_t byteOffset);
    // Sets up a BatchVertex layout for the bound array buffer.
    static void BindBatchVertex();
};

}  // namespace engine
