#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Color.h"
#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"

namespace engine {

class Mesh;
class Material;

// Perspective camera. Rotation turns the camera's forward (+z) and up (+y).
struct CameraData {
    glm::vec3 position{0.0f, 0.0f, -10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;     // metres
    float farPlane = 500.0f;
    Color clearColor{0.2f, 0.25f, 0.3f, 1.0f};
    bool clear = true;

    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
};

struct DirectionalLightData {
    glm::vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
};

struct SpotLightData {
    bool enabled = false;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;       // metres; light fades to nothing there
    float spotAngle = 45.0f;   // full cone angle, degrees
    float innerAngle = 30.0f;  // full angle of the fully lit core, degrees
};

struct FogData {
    bool enabled = false;
    Color color{0.5f, 0.6f, 0.7f, 1.0f};
    float start = 20.0f;  // metres from the camera
    float end = 80.0f;
    float heightTop = 0.0f;  // fog thickens below this height (metres)...
    // ...reaching full over this many metres; a negative falloff thickens it above heightTop
    // instead (fog thickening with height); 0 = no height fog.
    float heightFalloff = 0.0f;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
};

struct BlobShadowItem {
    glm::vec3 position{0.0f};  // on the ground, under the character
    float radius = 0.5f;       // metres
    float opacity = 0.45f;
};

struct ParticleItem {
    glm::vec3 position{0.0f};
    float size = 0.2f;  // metres, full width of the camera-facing quad
    Color color{1, 1, 1, 1};
};

struct RibbonPoint {
    glm::vec3 position{0.0f};
    float width = 0.1f;  // metres
    Color color{1, 1, 1, 1};
};

// How a textured ribbon lays its texture's u along its length (v runs across, 0..1).
enum class RibbonUv {
    Stretch,  // u runs 0..1 from the first point to the last
    Tile,     // u = distance along the ribbon / its first point's width: the pattern keeps its shape
};

struct RibbonRange {
    uint32_t first = 0, count = 0;
    // Textured ribbons are drawn with this material's texture, colour, mainTextureScale and
    // mainTextureOffset (so scrolling the offset moves the pattern along); null = plain colour.
    const Material* material = nullptr;
    RibbonUv uv = RibbonUv::Stretch;
};

struct WorldTextItem {
    glm::vec3 position{0.0f};  // centre of the text block
    TextStyle style;           // size and outline in metres
    FontWeight weight = FontWeight::Bold;
    uint32_t firstChar = 0, charCount = 0;
};

// Everything one frame draws, as plain data. Keep one DrawList alive and Clear() it each frame:
// its arrays keep their capacity, so a steady frame allocates nothing. Meshes and materials
// are borrowed and must outlive the Render call.
class DrawList {
public:
    CameraData camera;
    DirectionalLightData light;
    SpotLightData spot;
    static constexpr Color kDefaultAmbient{0.35f, 0.37f, 0.42f, 1.0f};
    Color ambient = kDefaultAmbient;
    FogData fog;
    bool blobShadowsEnabled = true;

    // Room for a busy ride from the start (a volley's trails only peak deep into it), so that
    // no steady frame is the first to need more.
    DrawList();
    void Clear();
    void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model);
    void AddBlobShadow(const glm::vec3& groundPosition, float radius, float opacity = 0.45f);
    void AddParticle(const glm::vec3& position, float size, const Color& color);
    // A camera-facing strip through the points given after it (trails, lines, beams), plain or
    // with a borrowed material (drawn unlit and blended, whatever the material's shading).
    void BeginRibbon(const Material* material = nullptr, RibbonUv uv = RibbonUv::Stretch);
    void AddRibbonPoint(const glm::vec3& position, float width, const Color& color);
    // Text that faces the camera at a world position (damage numbers, labels).
    void AddWorldText(const glm::vec3& position, std::string_view text, const TextStyle& style,
                      FontWeight weight = FontWeight::Bold);

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<BlobShadowItem>& shadows() const { return shadows_; }
    const std::vector<ParticleItem>& particles() const { return particles_; }
    const std::vector<RibbonPoint>& ribbonPoints() const { return ribbonPoints_; }
    const std::vector<RibbonRange>& ribbons() const { return ribbons_; }
    const std::vector<WorldTextItem>& texts() const { return texts_; }
    std::string_view TextOf(const WorldTextItem& item) const {
        return std::string_view(chars_.data() + item.firstChar, item.charCount);
    }

private:
    std::vector<DrawItem> items_;
    std::vector<BlobShadowItem> shadows_;
    std::vector<ParticleItem> particles_;
    std::vector<RibbonPoint> ribbonPoints_;
    std::vector<RibbonRange> ribbons_;
    std::vector<WorldTextItem> texts_;
    std::vector<char> chars_;
};

}  // namespace engine
