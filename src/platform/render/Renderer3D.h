#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/VertexLayout.h"

namespace engine {

class Texture;

// Draws a DrawList with OpenGL ES 3.0. Opaque items sharing a mesh and material go out as
// one instanced draw; transparent items are sorted back to front; shadows, particles,
// ribbons and world text are batched into a few dynamic draws.
// Needs a current GL context for Init and Render.
class Renderer3D {
public:
    Renderer3D() = default;
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    // Builds the shaders and buffers; false (logged) when any shader fails.
    bool Init();
    bool ready() const { return ready_; }

    // Draws the frame into the bound frame buffer's viewport of width x height pixels.
    void Render(const DrawList& list, int width, int height);
    // Draws `list` as Render does, with the same programs and states, but through a one-pixel
    // scissor and without clearing: the driver builds what the items need (uploads, textures,
    // shader variants) at next to no fill cost. Call before the frame's Render, which clears.
    void Prepare(const DrawList& list, int width, int height);
    const RenderStats& stats() const { return stats_; }

private:
    struct MeshProgram {
        ShaderProgram program;
        int viewProj = -1, texScale = -1, texOffset = -1, texture = -1, color = -1, emission = -1, smoothness = -1,
            cameraPos = -1, fogColor = -1, fogParams = -1, ambient = -1, lightDir = -1, lightColor = -1, spotPos = -1,
            spotDir = -1, spotColor = -1, spotCos = -1, spotRange = -1;
        bool Build(const char* name, const char* vertex, const char* fragment, const char* defines);
    };
    struct BatchProgram {
        ShaderProgram program;
        int viewProj = -1, texture = -1, edge = -1;
        bool Build(const char* name, const char* fragment);
    };
    struct Run {  // consecutive instances that share mesh and material
        const Mesh* mesh;
        const Material* material;
        uint32_t firstInstance, count;
    };

    void SetFrameUniforms(MeshProgram& p, const DrawList& list) const;
    void SetMaterialUniforms(MeshProgram& p, const Material& material) const;
    MeshProgram& ProgramFor(const Material& material);
    void BuildOpaqueRuns(const DrawList& list);
    void BuildTransparentRuns(const DrawList& list);
    void UploadInstances();
    void DrawRuns(const DrawList& list, size_t firstRun, size_t endRun);
    void DrawShadows(const DrawList& list);
    struct RibbonRun {  // textured ribbons that share a material, drawn as one range
        const Material* material;
        int firstQuad, quadCount;
    };

    void DrawParticlesAndRibbons(const DrawList& list);
    void AppendParticles(const DrawList& list);
    void AppendRibbon(const DrawList& list, const RibbonRange& ribbon);
    void DrawWorldText(const DrawList& list);
    void AppendInstance(const glm::mat4& model);

    bool ready_ = false;
    bool preparing_ = false;  // inside Prepare: scissored to one pixel, no clear
    MeshProgram lit_, vertexLit_, unlit_, transparent_;
    BatchProgram sprite_, text_, shadow_;
    QuadBatch batch_;
    unsigned int instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;  // bytes

    // Per-frame scratch, kept between frames so steady frames allocate nothing.
    std::vector<uint32_t> order_;
    std::vector<float> depth_;
    std::vector<Run> runs_;
    std::vector<RibbonRun> ribbonRuns_;
    std::vector<InstanceData> instances_;
    std::vector<BatchVertex> vertices_;
    std::vector<GlyphQuad> glyphs_;

    glm::mat4 view_{1.0f}, projection_{1.0f}, viewProj_{1.0f};
    glm::vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0}, cameraForward_{0, 0, 1};
    RenderStats stats_;
};

}  // namespace engine
