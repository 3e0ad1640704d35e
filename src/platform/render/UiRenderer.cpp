/*
 * Collects rectangles, sprites and text as quads between Begin and End, then uploads them once and
 * draws them batch by batch in the order they were added. StartQuads picks the batch for the quads
 * that follow, and AddQuad appends to it. Clip rectangles are recorded per batch when drawing is
 * requested, and become GL scissors only in End. Batches hold plain pointers to atlases and fonts,
 * which must therefore live until End.
 */
#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/textures/SpriteAtlas.h"
#include "platform/render/textures/SpriteFactory.h"

namespace engine {

namespace {

// Rectangles that don't overlap give a size of zero, not a negative one.
TextRect Intersect(const TextRect& a, const TextRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

bool SameRect(const TextRect& a, const TextRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A 9-slice's middle band, `pixels` wide on screen and `texels` wide in its sprite: when the
// screen has fewer, its two inner texture coordinates (at 1 and 2) meet on the band's centre.
void CollapseMinifiedMiddle(float pixels, float texels, float uv[4]) {
    // A 64-texel sprite with borders of 20 has a middle of 24 texels: on 10 pixels it collapses,
    // on 24 or more it is left as it is.
    if (pixels >= texels) return;
    const float centre = 0.5f * (uv[1] + uv[2]);
    uv[1] = uv[2] = centre;
}

}  // namespace

bool UiRenderer::Init() {
    if (ready_) return true;
    bool ok = sprite_.Build("ui-sprite", BuiltinShaders::BatchVertex(), BuiltinShaders::SpriteFragment());
    // Build stands before "&& ok" so the text shader is compiled even when the sprite shader
    // failed, and both errors get logged.
    ok = text_.Build("ui-text", BuiltinShaders::BatchVertex(), BuiltinShaders::TextFragment()) && ok;
    if (!ok) {
        Log::Error("UiRenderer: shaders failed; UI will not be drawn");
        return false;
    }
    spriteViewProj_ = sprite_.Location("uViewProj");
    spriteTexture_ = sprite_.Location("uTexture");
    textViewProj_ = text_.Location("uViewProj");
    textTexture_ = text_.Location("uTexture");
    textEdge_ = text_.Location("uEdge");
    ready_ = true;
    return true;
}

// Clearing the vectors keeps their capacity, so frames of similar size reuse the memory.
void UiRenderer::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    batches_.clear();
    clips_.clear();
    stats_ = RenderStats{};
}

// Continues the last batch when kind, source and clip all match, otherwise opens a new one. Only
// the last batch is considered: joining an earlier one would save a draw call but put the quads
// beneath things drawn in between.
void UiRenderer::StartQuads(Kind kind, const void* source) {
    const bool clipped = !clips_.empty();
    const TextRect clip = clipped ? clips_.back() : TextRect{};
    if (!batches_.empty()) {
        const Batch& last = batches_.back();
        if (last.kind == kind && last.source == source && last.clipped == clipped &&
            (!clipped || SameRect(last.clip, clip)))
            return;
    }
    // Each quad has four vertices, so the vertex count divided by 4 is the index of the next quad.
    // The batch may stay empty if its quads are all dropped, and End skips it then.
    batches_.push_back({kind, source, clip, clipped, static_cast<int>(vertices_.size() / 4), 0});
}

// Needs a preceding StartQuads, because the count goes to the last batch. Quads without area are
// dropped before any vertex is added, which keeps quadCount in step with the vertices. The first
// corner is the top-left and takes uv0.
void UiRenderer::AddQuad(float x0, float y0, float x1, float y1, glm::vec2 uv0, glm::vec2 uv1, const uint8_t color[4]) {
    if (x1 <= x0 || y1 <= y0) return;
    const glm::vec3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    QuadBatch::AddQuad(vertices_, corners, uvs, color);
    ++batches_.back().quadCount;
}

void UiRenderer::DrawRect(const TextRect& rect, const Color& color) {
    const Sprite& white = SpriteFactory::Get("white");
    // All four corners sample the centre of the white sprite, so filtering cannot pull in
    // neighbouring atlas texels. Taking it from the atlas also lets rectangles share batches with
    // sprites.
    const glm::vec2 c = (white.uvMin + white.uvMax) * 0.5f;
    StartQuads(Kind::Sprite, white.atlas);
    uint8_t packed[4];
    QuadBatch::PackColor(color, packed);
    AddQuad(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, c, c, packed);
}

void UiRenderer::DrawSprite(const Sprite& sprite, const TextRect& rect, const Color& tint) {
    if (!sprite.atlas) return;
    StartQuads(Kind::Sprite, sprite.atlas);
    uint8_t packed[4];
    QuadBatch::PackColor(tint, packed);
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    if (!sprite.IsNineSlice()) {
        AddQuad(x0, y0, x1, y1, sprite.uvMin, sprite.uvMax, packed);
        return;
    }
    // border = (left, bottom, right, top) in sprite pixels; shrink evenly when the rect is small.
    const float kx = std::min(1.0f, rect.width / std::max(sprite.border.x + sprite.border.z, 1e-3f));
    // Borders of 20 + 20 in a rect 30 high give ky = 0.75, so each shrinks to 15 and the middle
    // row has no height, which AddQuad drops. The 1e-3 floor avoids a division by zero when this
    // axis has no borders.
    const float ky = std::min(1.0f, rect.height / std::max(sprite.border.y + sprite.border.w, 1e-3f));
    const float left = sprite.border.x * kx, right = sprite.border.z * kx;
    const float top = sprite.border.w * ky, bottom = sprite.border.y * ky;
    // Texture coordinates use the unshrunk borders: a squeezed corner still shows its whole
    // artwork, only smaller.
    const glm::vec2 uvPerPixel = (sprite.uvMax - sprite.uvMin) / sprite.size;
    const float xs[4] = {x0, x0 + left, x1 - right, x1};
    const float ys[4] = {y0, y0 + top, y1 - bottom, y1};
    float us[4] = {sprite.uvMin.x, sprite.uvMin.x + sprite.border.x * uvPerPixel.x,
                   sprite.uvMax.x - sprite.border.z * uvPerPixel.x, sprite.uvMax.x};
    float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + sprite.border.w * uvPerPixel.y,
                   sprite.uvMax.y - sprite.border.y * uvPerPixel.y, sprite.uvMax.y};
    // The middle band is the same all along its stretch. Drawn on fewer pixels than it has
    // texels (a button whose borders fill its height), it would be minified: the sampler reads
    // a small mip level that averages the sprite with its atlas neighbours, a dark line through
    // the button. Such a band is sampled on its centre line instead.
    CollapseMinifiedMiddle(xs[2] - xs[1], sprite.size.x - sprite.border.x - sprite.border.z, us);
    CollapseMinifiedMiddle(ys[2] - ys[1], sprite.size.y - sprite.border.y - sprite.border.w, vs);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            AddQuad(xs[col], ys[row], xs[col + 1], ys[row + 1], {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, packed);
}

void UiRenderer::DrawText(std::string_view text, const TextRect& rect, const TextStyle& style, FontWeight weight) {
    const Font& font = Font::System(weight);
    if (!font.loaded() || text.empty()) return;
    glyphs_.clear();
    font.Layout(text, style, rect, glyphs_);
    if (glyphs_.empty()) return;
    StartQuads(Kind::Text, &font);
    uint8_t color[4], outline[4];
    QuadBatch::PackColor(style.color, color);
    QuadBatch::PackColor(style.outlineColor, outline);
    const float outlineDistance = font.OutlineToDistance(style.outlineWidth, style.size);
    for (const GlyphQuad& g : glyphs_) {
        // AddQuad only takes the fill colour, so outline and distance are written into the
        // vertices it has just added. If it dropped the glyph, the range is empty and no other
        // glyph's vertices are touched.
        const size_t first = vertices_.size();
        AddQuad(g.min.x, g.min.y, g.max.x, g.max.y, g.uvMin, g.uvMax, color);
        for (size_t v = first; v < vertices_.size(); ++v) {
            std::copy(outline, outline + 4, vertices_[v].outlineColor);
            vertices_[v].params = {outlineDistance, 0.0f};
        }
    }
}

// A nested clip can only narrow the outer one: x from 0 to 100 with x from 50 to 150 inside it
// leaves 50 to 100.
void UiRenderer::PushClip(const TextRect& rect) {
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void UiRenderer::PopClip() {
    if (clips_.empty()) {
        Log::Warning("UiRenderer: PopClip without PushClip");
        return;
    }
    clips_.pop_back();
}

void UiRenderer::End() {
    if (!clips_.empty()) {
        Log::Warning("UiRenderer: End with unbalanced PushClip");
        // Leftover clips don't affect this frame's drawing, since each batch already carries its
        // own copy.
        clips_.clear();
    }
    if (!ready_ || vertices_.empty() || width_ <= 0 || height_ <= 0) return;
    batch_.Upload(vertices_);
    // Pixel space, y down: top-left is (0, 0).
    const glm::mat4 ortho =
        glm::ortho(0.0f, static_cast<float>(width_), static_cast<float>(height_), 0.0f, -1.0f, 1.0f);
    // Depth plays no part here: later quads cover earlier ones purely by draw order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a half-transparent quad
    // gives 0.5 + 1 * 0.5 = 1, where source alpha as the factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width_, height_);
    const ShaderProgram* current = nullptr;
    for (const Batch& b : batches_) {
        if (b.quadCount == 0) continue;
        if (b.clipped) {
            // Nothing can show through an empty clip, and glScissor rejects negative sizes, which
            // an outermost clip could have because it is stored as passed.
            if (b.clip.width <= 0 || b.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            // Scissor is in GL window coordinates: origin bottom-left.
            const int x = static_cast<int>(std::floor(b.clip.x));
            // With a target 600 high, a clip at y 100 and 50 high has its lower edge at 150 from
            // the top, so the scissor starts at 450.
            const int y = static_cast<int>(std::floor(height_ - (b.clip.y + b.clip.height)));
            glScissor(x, y, static_cast<int>(std::ceil(b.clip.width)), static_cast<int>(std::ceil(b.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const ShaderProgram& program = b.kind == Kind::Text ? text_ : sprite_;
        // Uniform values belong to a program, so matrix and texture unit are set when switching to
        // it and hold for the batches that follow with the same one.
        if (&program != current) {
            program.Use();
            program.SetMat4(b.kind == Kind::Text ? textViewProj_ : spriteViewProj_, ortho);
            program.SetInt(b.kind == Kind::Text ? textTexture_ : spriteTexture_, 0);
            current = &program;
        }
        if (b.kind == Kind::Text) {
            // The batch's kind tells which type its untyped source pointer really has.
            const Font* font = static_cast<const Font*>(b.source);
            // Set for each text batch, because consecutive batches can use different fonts with
            // the same program.
            program.SetFloat(textEdge_, font->EdgeValue());
            font->texture().Bind(0);
        } else {
            static_cast<const SpriteAtlas*>(b.source)->texture().Bind(0);
        }
        batch_.Draw(b.firstQuad, b.quadCount);
        ++stats_.drawCalls;
        stats_.quads += b.quadCount;
    }
    // A scissor left on would restrict the next glClear, and a closed depth mask would keep it
    // from clearing depth. Depth test and face culling stay off, so a later pass that needs them
    // must enable them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
