#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/render/textures/TextureDesc.h"

namespace engine {

class Texture;

// Lit: light worked out per pixel. VertexLit: the same light per vertex, far cheaper per pixel,
// for large static surfaces whose meshes are divided into cells of a metre or two (see
// MeshFactory::Box); small or curved meshes keep Lit. Unlit: colour and fog only.
// Transparent: lit per pixel and blended.
enum class Shading { Lit, Unlit, Transparent, VertexLit };

// What a surface looks like. Plain data with no GL, so game code and headless tests can make
// and edit materials freely; the renderer resolves the texture at draw time. Share one
// material between objects through std::shared_ptr<Material>: editing it changes them all.
class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, Color materialColor = Color::white(),
                      Shading materialShading = Shading::Lit)
        : name(std::move(materialName)), color(materialColor), shading(materialShading) {}

    std::string name;
    Color color = Color::white();
    Color emission{0, 0, 0, 1};              // added after lighting; rgb only
    glm::vec2 mainTextureScale{1.0f, 1.0f};  // uv * scale + offset
    glm::vec2 mainTextureOffset{0.0f, 0.0f};
    Shading shading = Shading::Lit;
    float smoothness = 0.3f;                 // 0 matte .. 1 glossy highlight
    // Opaque materials draw in ascending drawOrder (transparent ones back to front whatever it
    // says). A large surface behind most of the others, such as the walls round the view, takes
    // a higher one: drawn after what stands in front of it, it loses those pixels to the depth
    // test before they are shaded, instead of being shaded and then covered.
    int drawOrder = 0;
    TextureDesc texture;                     // procedural texture, used when no shared one is set
    std::shared_ptr<Texture> sharedTexture;  // takes precedence over `texture`

    void SetColor(const Color& value) { color = value; }
    void SetEmission(const Color& value) { emission = value; }
    void SetTextureScale(const glm::vec2& value) { mainTextureScale = value; }
    void SetTextureOffset(const glm::vec2& value) { mainTextureOffset = value; }
    void SetShading(Shading value) { shading = value; }
    void SetTexture(const TextureDesc& desc) {
        texture = desc;
        sharedTexture.reset();
    }
    void SetTexture(std::shared_ptr<Texture> value) { sharedTexture = std::move(value); }

    bool HasTexture() const { return sharedTexture != nullptr || texture.kind != TextureKind::None; }
};

}  // namespace engine
