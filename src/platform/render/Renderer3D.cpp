/*
 * Draws a DrawList with OpenGL ES 3 in a fixed order: opaque meshes first, writing depth, then
 * with blending and depth writes off the blob shadows, transparent meshes, particles and ribbons,
 * and world text. Meshes are sorted into runs that share mesh and material, and a run is one
 * instanced draw from a common instance buffer. The other kinds become quads in vertices_ and go
 * through batch_. Init has to succeed before Render draws anything. The stages reuse the same
 * scratch vectors, so each one uploads its quads and draws them before the next begins.
 */
#include "platform/render/Renderer3D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/textures/SpriteFactory.h"
#include "platform/render/textures/Texture.h"
#include "platform/render/textures/TextureFactory.h"

namespace engine {

namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Drawing order of the opaque shadings: the large vertex-lit surfaces (walls, floors) lie behind
// most of what the others draw, so they come last and the depth test spares the pixels that
// are already covered.
int ShadingRank(Shading s) {
    // The 3 below is for Transparent, which BuildOpaqueRuns filters out before it sorts.
    switch (s) {
        case Shading::Lit: return 0;
        case Shading::Unlit: return 1;
        case Shading::VertexLit: return 2;
        case Shading::Transparent: break;
    }
    return 3;
}

const Texture& TextureOf(const Material& material) {
    // A valid shared texture takes precedence; otherwise the factory supplies the one the material
    // describes. The result is a reference, so callers bind it and do not own it.
    if (material.sharedTexture && material.sharedTexture->valid()) return *material.sharedTexture;
    return TextureFactory::Get(material.texture);
}

void SetStandardBlend() {
    glEnable(GL_BLEND);
    // Alpha gets its own source factor of ONE, so the target gathers coverage instead of
    // multiplying the source alpha by itself: alpha 0.5 drawn over 0 leaves 0.5, not 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

glm::vec2 SpriteCenter(const Sprite& s) { return (s.uvMin + s.uvMax) * 0.5f; }

}  // namespace

// Looks the uniforms up once after a successful build, so drawing needs no search by name. The
// same set of names is asked of each mesh shader, which lets one pair of setter methods serve them
// all.
bool Renderer3D::MeshProgram::Build(const char* name, const char* vertex, const char* fragment, const char* defines) {
    if (!program.Build(name, vertex, fragment, defines)) return false;
    const ShaderProgram& p = program;
    viewProj = p.Location("uViewProj");
    texScale = p.Location("uTexScale");
    texOffset = p.Location("uTexOffset");
    texture = p.Location("uTexture");
    color = p.Location("uColor");
    emission = p.Location("uEmission");
    smoothness = p.Location("uSmoothness");
    cameraPos = p.Location("uCameraPos");
    fogColor = p.Location("uFogColor");
    fogParams = p.Location("uFogParams");
    ambient = p.Location("uAmbient");
    lightDir = p.Location("uLightDir");
    lightColor = p.Location("uLightColor");
    spotPos = p.Location("uSpotPos");
    spotDir = p.Location("uSpotDir");
    spotColor = p.Location("uSpotColor");
    spotCos = p.Location("uSpotCos");
    spotRange = p.Location("uSpotRange");
    return true;
}

// The batched shaders share one vertex stage and differ in their fragment stage, so they all read
// the vertex format that QuadBatch uploads.
bool Renderer3D::BatchProgram::Build(const char* name, const char* fragment) {
    if (!program.Build(name, BuiltinShaders::BatchVertex(), fragment)) return false;
    viewProj = program.Location("uViewProj");
    texture = program.Location("uTexture");
    edge = program.Location("uEdge");
    return true;
}

Renderer3D::~Renderer3D() {
    // The name is still 0 when Init never succeeded. Deleting needs the GL context to be current.
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool Renderer3D::Init() {
    if (ready_) return true;
    const char* meshVertex = BuiltinShaders::MeshVertex();
    bool ok = lit_.Build("lit", meshVertex, BuiltinShaders::LitFragment(), "");
    // Build stands before the && here and below, so the remaining programs are still tried after
    // one has failed.
    ok = vertexLit_.Build("vertex-lit", BuiltinShaders::VertexLitVertex(), BuiltinShaders::VertexLitFragment(), "") &&
         ok;
    ok = unlit_.Build("unlit", meshVertex, BuiltinShaders::UnlitFragment(), "") && ok;
    // Same sources as the lit program; the define selects the variant for blended surfaces.
    ok = transparent_.Build("transparent", meshVertex, BuiltinShaders::LitFragment(), "#define TRANSPARENT 1\n") && ok;
    ok = sprite_.Build("sprite", BuiltinShaders::SpriteFragment()) && ok;
    ok = text_.Build("text", BuiltinShaders::TextFragment()) && ok;
    ok = shadow_.Build("blob-shadow", BuiltinShaders::BlobShadowFragment()) && ok;
    if (!ok) {
        Log::Error("Renderer3D: built-in shaders failed; 3D rendering is off");
        return false;
    }
    // Made after the programs have passed, so a failed Init leaves no buffer behind and a repeated
    // call starts over.
    glGenBuffers(1, &instanceVbo_);
    ready_ = true;
    return true;
}

Renderer3D::MeshProgram& Renderer3D::ProgramFor(const Material& material) {
    switch (material.shading) {
        case Shading::Unlit: return unlit_;
        case Shading::VertexLit: return vertexLit_;
        case Shading::Transparent: return transparent_;
        case Shading::Lit: break;
    }
    return lit_;
}

// Sends what is the same for the whole frame. Uniform values are stored per program, so DrawRuns
// repeats this whenever it switches to another one.
void Renderer3D::SetFrameUniforms(MeshProgram& p, const DrawList& list) const {
    const ShaderProgram& s = p.program;
    s.SetMat4(p.viewProj, viewProj_);
    s.SetVec3(p.cameraPos, list.camera.position);
    const FogData& fog = list.fog;
    // The fourth component carries the fog switch, 1 for on and 0 for off.
    s.SetVec4(p.fogColor, glm::vec4(Rgb(fog.color), fog.enabled ? 1.0f : 0.0f));
    s.SetVec4(p.fogParams, glm::vec4(fog.start, fog.end, fog.heightTop, fog.heightFalloff));
    s.SetVec3(p.ambient, Rgb(list.ambient));
    // A direction of near-zero length cannot be normalised, so straight down takes its place.
    const glm::vec3 dir = glm::length(list.light.direction) > 1e-6f ? list.light.direction : glm::vec3(0, -1, 0);
    s.SetVec3(p.lightDir, glm::normalize(dir));
    s.SetVec3(p.lightColor, Rgb(list.light.color) * list.light.intensity);
    const SpotLightData& spot = list.spot;
    s.SetVec3(p.spotPos, spot.position);
    s.SetVec3(p.spotDir, glm::length(spot.direction) > 1e-6f ? spot.direction : glm::vec3(0, -1, 0));
    // A disabled spot light is sent as black instead of through a separate flag.
    s.SetVec3(p.spotColor, spot.enabled ? Rgb(spot.color) * spot.intensity : glm::vec3(0.0f));
    // The angles are full cone widths, so the cosines use half of them. The inner cone is held to
    // 95 % of the outer, which keeps the two cosines apart: an outer of 60 with an inner of 58
    // gives 57, hence the cosines of 30 and 28.5 degrees.
    const float outer = glm::clamp(spot.spotAngle, 1.0f, 179.0f);
    const float inner = glm::clamp(spot.innerAngle, 0.0f, outer * 0.95f);
    s.SetVec2(p.spotCos, {std::cos(glm::radians(outer * 0.5f)), std::cos(glm::radians(inner * 0.5f))});
    s.SetFloat(p.spotRange, spot.range);
    // Texture unit 0, the one SetMaterialUniforms binds to.
    s.SetInt(p.texture, 0);
}

void Renderer3D::SetMaterialUniforms(MeshProgram& p, const Material& m) const {
    const ShaderProgram& s = p.program;
    s.SetVec4(p.color, {m.color.r, m.color.g, m.color.b, m.color.a});
    s.SetVec3(p.emission, Rgb(m.emission));
    s.SetFloat(p.smoothness, glm::clamp(m.smoothness, 0.0f, 1.0f));
    s.SetVec2(p.texScale, m.mainTextureScale);
    s.SetVec2(p.texOffset, m.mainTextureOffset);
    TextureOf(m).Bind(0);
}

void Renderer3D::AppendInstance(const glm::mat4& model) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // scale of 2 along x scales the normal's x by 0.5. The upper 3x3 of model must be invertible,
    // so no axis may be scaled to 0.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    InstanceData d;
    d.model = model;
    // Rows of n: n[column][row].
    d.normalRow0 = {n[0][0], n[1][0], n[2][0], 0.0f};
    d.normalRow1 = {n[0][1], n[1][1], n[2][1], 0.0f};
    d.normalRow2 = {n[0][2], n[1][2], n[2][2], 0.0f};
    instances_.push_back(d);
}

// Works on indices into the list, so the items themselves stay where they are. Items without a
// mesh or a material are left out here, which lets the later steps dereference both.
void Renderer3D::BuildOpaqueRuns(const DrawList& list) {
    const auto& items = list.items();
    order_.clear();
    for (uint32_t i = 0; i < items.size(); ++i)
        if (items[i].mesh && items[i].material && items[i].material->shading != Shading::Transparent)
            order_.push_back(i);
    // By draw order, then shader, then material, then mesh: each group becomes one instanced draw.
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const DrawItem& x = items[a];
        const DrawItem& y = items[b];
        if (x.material->drawOrder != y.material->drawOrder) return x.material->drawOrder < y.material->drawOrder;
        const int rx = ShadingRank(x.material->shading), ry = ShadingRank(y.material->shading);
        if (rx != ry) return rx < ry;
        // The order of the addresses means nothing in itself; it just brings equal materials, and
        // below them equal meshes, next to each other.
        if (x.material != y.material) return x.material < y.material;
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        // std::sort is not stable, so the index breaks ties and equal items keep their list order.
        return a < b;
    });
    // A run is recorded before its first instance is appended, so instances_.size() is that
    // instance's index. Items A, A, B give run A at 0 with count 2 and run B at 2 with count 1.
    for (uint32_t i : order_) {
        const DrawItem& item = items[i];
        if (!runs_.empty() && runs_.back().mesh == item.mesh && runs_.back().material == item.material)
            ++runs_.back().count;
        else
            runs_.push_back({item.mesh, item.material, static_cast<uint32_t>(instances_.size()), 1});
        AppendInstance(item.model);
    }
}

// Appends behind the opaque runs and instances, so it has to follow BuildOpaqueRuns. Here distance
// decides the order and batching comes second.
void Renderer3D::BuildTransparentRuns(const DrawList& list) {
    const auto& items = list.items();
    order_.clear();
    // Indexed by item, not by position in order_. Entries of skipped items may hold old values,
    // but the sort does not read them.
    if (depth_.size() < items.size()) depth_.resize(items.size());
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (!items[i].mesh || !items[i].material || items[i].material->shading != Shading::Transparent) continue;
        // Column 3 of the matrix is the object's origin. The dot product gives its depth along the
        // view axis rather than its straight distance, and one value stands for the whole mesh.
        depth_[i] = glm::dot(glm::vec3(items[i].model[3]) - list.camera.position, cameraForward_);
        order_.push_back(i);
    }
    // Far to near so nearer surfaces blend over farther ones.
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t a, uint32_t b) { return depth_[a] != depth_[b] ? depth_[a] > depth_[b] : a < b; });
    for (uint32_t i : order_) {
        // Just neighbours in depth order can merge: A, B, A makes three runs, where the opaque
        // pass would make two.
        const DrawItem& item = items[i];
        // Merging neighbours keeps the order: instances of one draw rasterise in sequence.
        if (!runs_.empty() && runs_.back().mesh == item.mesh && runs_.back().material == item.material &&
            runs_.back().firstInstance + runs_.back().count == instances_.size())
            ++runs_.back().count;
        else
            runs_.push_back({item.mesh, item.material, static_cast<uint32_t>(instances_.size()), 1});
        AppendInstance(item.model);
    }
}

// One upload serves both the opaque and the transparent runs, so it comes after both lists are
// built and before the first DrawRuns.
void Renderer3D::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = instances_.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        // Storage at least doubles and does not shrink: when 1200 bytes are needed and 1000 are
        // there, it becomes 2000.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Draws the runs in [firstRun, endRun) in the order given and changes program or material just
// where neighbouring runs differ, so the sorting done before decides how many switches there are.
void Renderer3D::DrawRuns(const DrawList& list, size_t firstRun, size_t endRun) {
    MeshProgram* current = nullptr;
    const Material* currentMaterial = nullptr;
    for (size_t r = firstRun; r < endRun; ++r) {
        const Run& run = runs_[r];
        // A mesh that cannot be uploaded drops its own run; the others are still drawn.
        if (!run.mesh->Upload()) continue;
        MeshProgram& program = ProgramFor(*run.material);
        if (!program.program.valid()) continue;
        if (&program != current) {
            program.program.Use();
            SetFrameUniforms(program, list);
            current = &program;
            // The new program does not hold the last material's values, so they count as unset.
            currentMaterial = nullptr;
        }
        if (run.material != currentMaterial) {
            SetMaterialUniforms(program, *run.material);
            currentMaterial = run.material;
        }
        glBindVertexArray(run.mesh->vao());
        // Attribute pointers take the buffer bound at the time they are set, so this has to
        // precede BindInstances.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // ES 3.0 draws have no first-instance argument, so the attributes are pointed at the run's
        // first element: a run starting at instance 5 begins 5 * sizeof(InstanceData) bytes in.
        VertexLayout::BindInstances(run.firstInstance * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, run.mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(run.count);
        stats_.triangles += run.mesh->indexCount() / 3 * static_cast<int>(run.count);
    }
}

void Renderer3D::Render(const DrawList& list, int width, int height) {
    // Reset ahead of the early return, so a frame that draws nothing reports zeros.
    stats_ = RenderStats{};
    if (!ready_ || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    view_ = list.camera.View();
    projection_ = list.camera.Projection(static_cast<float>(width) / static_cast<float>(height));
    viewProj_ = projection_ * view_;
    // The camera's axes in world space, used to turn particles and text to the view and to measure
    // depth.
    cameraRight_ = list.camera.rotation * glm::vec3(1, 0, 0);
    cameraUp_ = list.camera.rotation * glm::vec3(0, 1, 0);
    cameraForward_ = list.camera.rotation * glm::vec3(0, 0, 1);

    // glClear respects the depth mask, so depth writes must be on before the clear below.
    glDepthMask(GL_TRUE);
    if (preparing_) {
        glEnable(GL_SCISSOR_TEST);
        // The draw calls are issued in full, but at most one pixel is filled.
        glScissor(0, 0, 1, 1);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // While preparing, the target is not cleared, so what it already shows stays.
    if (list.camera.clear && !preparing_) {
        const Color& c = list.camera.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClearDepthf(1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes too, so a surface drawn later at the same depth covers the earlier one.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    runs_.clear();
    instances_.clear();
    BuildOpaqueRuns(list);
    // Marks where the transparent runs begin in the shared list.
    const size_t opaqueRuns = runs_.size();
    BuildTransparentRuns(list);
    UploadInstances();
    DrawRuns(list, 0, opaqueRuns);

    SetStandardBlend();
    // Blended surfaces are still tested against the opaque depth but leave none of their own, so
    // they cannot cut holes into one another.
    glDepthMask(GL_FALSE);
    DrawShadows(list);
    DrawRuns(list, opaqueRuns, runs_.size());
    DrawParticlesAndRibbons(list);
    DrawWorldText(list);

    // Undoes what the blended stages changed. Unbinding the vertex array keeps later index buffer
    // bindings from altering it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Goes through the whole of Render, so stats_ describes this pass until the next Render. The flag
// is reset right after, since Render reads it to choose between scissor and clear.
void Renderer3D::Prepare(const DrawList& list, int width, int height) {
    preparing_ = true;
    Render(list, width, height);
    preparing_ = false;
    glDisable(GL_SCISSOR_TEST);
}

void Renderer3D::DrawShadows(const DrawList& list) {
    if (!list.blobShadowsEnabled || list.shadows().empty() || !shadow_.program.valid()) return;
    vertices_.clear();
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const BlobShadowItem& s : list.shadows()) {
        const glm::vec3 p = s.position;
        // A negative radius collapses the quad to a point.
        const float r = std::max(s.radius, 0.0f);
        // The square lies flat in XZ at the shadow's height, so it does not turn with the camera.
        const glm::vec3 corners[4] = {
            {p.x - r, p.y, p.z + r}, {p.x + r, p.y, p.z + r}, {p.x + r, p.y, p.z - r}, {p.x - r, p.y, p.z - r}};
        uint8_t color[4];
        QuadBatch::PackColor({0.0f, 0.0f, 0.02f, s.opacity}, color);
        QuadBatch::AddQuad(vertices_, corners, uvs, color);
    }
    batch_.Upload(vertices_);
    shadow_.program.Use();
    shadow_.program.SetMat4(shadow_.viewProj, viewProj_);
    glDisable(GL_CULL_FACE);
    // Pull the decal towards the camera so it never fights the floor it lies on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    // One quad was added per shadow, so the list's size is also the quad count.
    batch_.Draw(0, static_cast<int>(list.shadows().size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.quads += static_cast<int>(list.shadows().size());
}

void Renderer3D::AppendParticles(const DrawList& list) {
    const Sprite& soft = SpriteFactory::Get("soft_circle");
    const glm::vec2 uvs[4] = {soft.uvMin, {soft.uvMax.x, soft.uvMin.y}, soft.uvMax, {soft.uvMin.x, soft.uvMax.y}};
    for (const ParticleItem& p : list.particles()) {
        // The square is spanned by the camera's right and up, so it faces the view. size is the
        // full edge, hence half of it to either side of the centre.
        const glm::vec3 r = cameraRight_ * (p.size * 0.5f), u = cameraUp_ * (p.size * 0.5f);
        const glm::vec3 corners[4] = {p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u};
        uint8_t color[4];
        QuadBatch::PackColor(p.color, color);
        QuadBatch::AddQuad(vertices_, corners, uvs, color);
    }
}

// Turns n points into n - 1 quads at the end of vertices_. The caller must ensure that n is at
// least 2 and that the range lies within the point list; DrawParticlesAndRibbons checks both with
// drawable.
void Renderer3D::AppendRibbon(const DrawList& list, const RibbonRange& ribbon) {
    const auto& points = list.ribbonPoints();
    const uint32_t first = ribbon.first, n = ribbon.count;
    const Material* material = ribbon.material;
    // Side vector per point from its neighbours, so adjoining quads share their edge.
    const auto side = [&](uint32_t k) {
        // An end point has one neighbour and stands in for the missing one itself, so the
        // direction there is that of the end segment.
        const uint32_t a = k > 0 ? k - 1 : k, b = k + 1 < n ? k + 1 : k;
        const glm::vec3 along = points[first + b].position - points[first + a].position;
        const glm::vec3 toCamera = list.camera.position - points[first + k].position;
        // Perpendicular to both the ribbon and the line of sight, which turns the strip's flat
        // side to the camera. The product vanishes where the ribbon runs straight at the camera or
        // the points coincide, and the camera's right is used then.
        glm::vec3 s = glm::cross(along, toCamera);
        const float len = glm::length(s);
        s = len > 1e-6f ? s / len : cameraRight_;
        return s * (points[first + k].width * 0.5f);
    };
    // u per metre along the ribbon: 1 / length (stretch) or 1 / width (tile).
    float uPerMetre = 0.0f;
    if (material) {
        float length = 0.0f;
        if (ribbon.uv == RibbonUv::Stretch)
            for (uint32_t k = 0; k + 1 < n; ++k)
                length += glm::distance(points[first + k].position, points[first + k + 1].position);
        else
            length = points[first].width;
        // A stretched ribbon 4 m long gets 0.25, so u runs from 0 to 1 over it; a tiled one 0.5 m
        // wide gets 2, so the texture repeats each half metre. A near-zero length gives a constant
        // u.
        uPerMetre = length > 1e-6f ? 1.0f / length : 0.0f;
    }
    // Plain ribbons are drawn with the particles' atlas, so they sample the middle of its white
    // sprite and the vertex colour shows unchanged.
    const glm::vec2 white = SpriteCenter(SpriteFactory::Get("white"));
    const glm::vec2 scale = material ? material->mainTextureScale : glm::vec2(1.0f);
    const glm::vec2 offset = material ? material->mainTextureOffset : glm::vec2(0.0f);
    const Color tint = material ? material->color : Color::white();
    float travelled = 0.0f;  // metres from the first point
    for (uint32_t k = 0; k + 1 < n; ++k) {
        const RibbonPoint& p0 = points[first + k];
        const RibbonPoint& p1 = points[first + k + 1];
        const glm::vec3 s0 = side(k), s1 = side(k + 1);
        const float u0 = travelled * uPerMetre;
        travelled += glm::distance(p0.position, p1.position);
        // This u equals the next quad's u0, so the texture runs on without a seam.
        const float u1 = travelled * uPerMetre;
        const glm::vec3 corners[4] = {p0.position - s0, p0.position + s0, p1.position + s1, p1.position - s1};
        const glm::vec2 uvs[4] = {{u0, 0.0f}, {u0, 1.0f}, {u1, 1.0f}, {u1, 0.0f}};
        // The first two corners belong to p0 and the last two to p1, so colour blends along the
        // ribbon from point to point.
        const RibbonPoint* owners[4] = {&p0, &p0, &p1, &p1};
        for (int c = 0; c < 4; ++c) {
            BatchVertex v{};
            v.position = corners[c];
            v.uv = material ? uvs[c] * scale + offset : white;
            QuadBatch::PackColor(owners[c]->color * tint, v.color);
            vertices_.push_back(v);
        }
    }
}

// Builds the vertices of three groups in one buffer, particles, plain ribbons and textured
// ribbons, and uploads them once. The first two share the sprite atlas and so need a single draw.
void Renderer3D::DrawParticlesAndRibbons(const DrawList& list) {
    if ((list.particles().empty() && list.ribbons().empty()) || !sprite_.program.valid()) return;
    vertices_.clear();
    AppendParticles(list);
    const auto& ribbons = list.ribbons();
    const auto drawable = [&](const RibbonRange& r) {
        return r.count >= 2 && r.first + r.count <= list.ribbonPoints().size();
    };
    for (const RibbonRange& ribbon : ribbons)
        if (!ribbon.material && drawable(ribbon)) AppendRibbon(list, ribbon);
    // Quads before this index use the atlas; the textured ranges start here.
    const int plainQuads = static_cast<int>(vertices_.size() / 4);

    // Textured ribbons grouped by material: one range (one draw) per material.
    order_.clear();
    for (uint32_t i = 0; i < ribbons.size(); ++i)
        if (ribbons[i].material && drawable(ribbons[i])) order_.push_back(i);
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        // Sorting by address groups the ribbons of one material, and the index keeps list order
        // within a group.
        return ribbons[a].material != ribbons[b].material ? ribbons[a].material < ribbons[b].material : a < b;
    });
    ribbonRuns_.clear();
    for (uint32_t i : order_) {
        const int firstQuad = static_cast<int>(vertices_.size() / 4);
        if (ribbonRuns_.empty() || ribbonRuns_.back().material != ribbons[i].material)
            ribbonRuns_.push_back({ribbons[i].material, firstQuad, 0});
        AppendRibbon(list, ribbons[i]);
        // Further ribbons of the same material extend its range: 3 quads and then 4 make one range
        // of 7.
        ribbonRuns_.back().quadCount += static_cast<int>(vertices_.size() / 4) - firstQuad;
    }
    const int quads = static_cast<int>(vertices_.size() / 4);
    if (quads == 0) return;
    batch_.Upload(vertices_);
    sprite_.program.Use();
    sprite_.program.SetMat4(sprite_.viewProj, viewProj_);
    sprite_.program.SetInt(sprite_.texture, 0);
    glDisable(GL_CULL_FACE);
    if (plainQuads > 0) {
        SpriteFactory::Atlas().texture().Bind(0);
        batch_.Draw(0, plainQuads);
        ++stats_.drawCalls;
    }
    for (const RibbonRun& run : ribbonRuns_) {
        if (run.quadCount == 0) continue;
        TextureOf(*run.material).Bind(0);
        batch_.Draw(run.firstQuad, run.quadCount);
        ++stats_.drawCalls;
    }
    glEnable(GL_CULL_FACE);
    stats_.quads += quads;
}

// Lays out each text anew and draws one batch per font weight, as each weight's font binds its own
// texture and sets its own edge value.
void Renderer3D::DrawWorldText(const DrawList& list) {
    if (list.texts().empty() || !text_.program.valid()) return;
    text_.program.Use();
    text_.program.SetMat4(text_.viewProj, viewProj_);
    text_.program.SetInt(text_.texture, 0);
    glDisable(GL_CULL_FACE);
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        const Font& font = Font::System(weight);
        if (!font.loaded()) continue;
        vertices_.clear();
        for (const WorldTextItem& item : list.texts()) {
            if (item.weight != weight) continue;
            TextStyle style = item.style;
            // The item's own alignment and wrapping are overridden, because the glyph coordinates
            // are used below as offsets around item.position.
            style.alignH = TextAlignH::Center;
            style.alignV = TextAlignV::Middle;
            style.wrap = false;
            glyphs_.clear();
            font.Layout(list.TextOf(item), style, TextRect{}, glyphs_);
            uint8_t color[4], outline[4];
            QuadBatch::PackColor(style.color, color);
            QuadBatch::PackColor(style.outlineColor, outline);
            const float outlineDistance = font.OutlineToDistance(style.outlineWidth, style.size);
            for (const GlyphQuad& g : glyphs_) {
                // Layout space is y down; the billboard's up is the camera's up.
                const auto at = [&](float x, float y) { return item.position + cameraRight_ * x - cameraUp_ * y; };
                const glm::vec3 corners[4] = {at(g.min.x, g.min.y), at(g.max.x, g.min.y), at(g.max.x, g.max.y),
                                              at(g.min.x, g.max.y)};
                const glm::vec2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
                const size_t first = vertices_.size();
                QuadBatch::AddQuad(vertices_, corners, uvs, color);
                // AddQuad fills position, uv and colour, so the outline values are written into
                // its four vertices afterwards.
                for (size_t v = first; v < vertices_.size(); ++v) {
                    std::copy(outline, outline + 4, vertices_[v].outlineColor);
                    vertices_[v].params = {outlineDistance, 0.0f};
                }
            }
        }
        const int quads = static_cast<int>(vertices_.size() / 4);
        if (quads == 0) continue;
        // This overwrites the vertices of the previous weight. GL carries out commands in order,
        // so the draw already issued still uses the old ones.
        batch_.Upload(vertices_);
        text_.program.SetFloat(text_.edge, font.EdgeValue());
        font.texture().Bind(0);
        batch_.Draw(0, quads);
        ++stats_.drawCalls;
        stats_.quads += quads;
    }
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
