#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Font.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/textures/Sprite.h"
#include "platform/render/TextStyle.h"

namespace engine {

// 2D pass over the 3D scene, in pixels with the origin at the top-left and y down.
// Between Begin and End, calls queue quads; End uploads them once and draws them in order,
// merging neighbours that share texture, shader and clip rect into one draw call.
class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds shaders; needs a current GL context. False (logged) on failure.
    bool Init();
    bool ready() const { return ready_; }

    // Starts a pass over a width x height pixel target. Pairs with End.
    void Begin(int width, int height);
    void DrawRect(const TextRect& rect, const Color& color);
    // Stretches the sprite over rect; a sprite with a border draws as a 9-slice (corners keep
    // their pixel size, shrunk only when the rect is smaller than the two borders).
    void DrawSprite(const Sprite& sprite, const TextRect& rect, const Color& tint = Color::white());
    void DrawText(std::string_view text, const TextRect& rect, const TextStyle& style,
                  FontWeight weight = FontWeight::Regular);
    // Clips what follows to rect (intersected with any outer clip) until the matching PopClip.
    void PushClip(const TextRect& rect);
    void PopClip();
    // Draws everything queued since Begin.
    void End();

    const RenderStats& stats() const { return stats_; }

private:
    enum class Kind { Sprite, Text };
    struct Batch {
        Kind kind;
        const void* source;  // SpriteAtlas or Font whose texture the batch samples
        TextRect clip;
        bool clipped;
        int firstQuad, quadCount;
    };

    void StartQuads(Kind kind, const void* source);
    void AddQuad(float x0, float y0, float x1, float y1, glm::vec2 uv0, glm::vec2 uv1, const uint8_t color[4]);

    bool ready_ = false;
    ShaderProgram sprite_, text_;
    int spriteViewProj_ = -1, spriteTexture_ = -1, textViewProj_ = -1, textTexture_ = -1, textEdge_ = -1;
    QuadBatch batch_;
    int width_ = 0, height_ = 0;
    std::vector<BatchVertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<TextRect> clips_;
    std::vector<GlyphQuad> glyphs_;
    RenderStats stats_;
};

}  // namespace engine
