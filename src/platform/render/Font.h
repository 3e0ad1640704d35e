#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/TextStyle.h"
#include "platform/render/textures/Texture.h"

namespace engine {

// One laid-out glyph: rectangle in layout space (y down) and its atlas texture coordinates.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

enum class FontWeight { Regular, Bold };

// A TrueType font rasterised once into a signed-distance atlas, so one atlas serves every
// size and outlines stay crisp. The atlas is kept in the start-up cache (AtlasCache, keyed by
// this build and the font file's bytes), so only the first start of a build rasterises it.
// Lays text out into quads; drawing is the renderer's job.
// A font that failed to load lays out nothing (callers then draw no text).
class Font {
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a .ttf from disk; false (logged) when unreadable or not a font.
    bool LoadFile(const std::string& path);
    bool loaded() const { return loaded_; }

    // DejaVu Sans (regular or bold) found through fontconfig, loaded on first use.
    static Font& System(FontWeight weight);
    // Path of the best match for `family` through fontconfig, empty when none.
    static std::string FindFontFile(const std::string& family, bool bold);
    // Both weights' files through one fontconfig set-up (reading its configuration and caches
    // is most of a lookup's cost): {regular, bold}, either empty when not found.
    static std::array<std::string, 2> FindFontFiles(const std::string& family);

    // Width in `size` units of one line (stops at a newline).
    float MeasureLine(std::string_view text, float size) const;
    // Size of the laid-out block when wrapped to `maxWidth` (<= 0: no wrapping).
    glm::vec2 Measure(std::string_view text, float size, float maxWidth = 0.0f) const;
    float LineHeight(float size) const;

    // Appends the glyph quads of `text` laid out inside `rect` with `style` to `out`; returns
    // how many were added. Reuses internal scratch, so steady use allocates nothing.
    int Layout(std::string_view text, const TextStyle& style, const TextRect& rect, std::vector<GlyphQuad>& out) const;

    // Distance-field edge value (0..1) and distance units per em-pixel at `size`, for shaders.
    float EdgeValue() const { return kOnEdge / 255.0f; }
    // Converts an outline width in `size` units to distance-field units.
    float OutlineToDistance(float outlineWidth, float size) const;

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
    // GPU copy of the atlas; needs a current GL context.
    const Texture& texture() const;

    static constexpr float kBaseSize = 48.0f;  // em height the atlas is rasterised at, pixels
    static constexpr int kPadding = 6;         // distance-field reach around each glyph, pixels
    static constexpr int kOnEdge = 128;
    // Averaged half-size levels below the atlas, for text drawn small. One only: a quarter-size
    // level averages a regular letter's stem (about four atlas pixels) into its neighbours.
    static constexpr int kAtlasMipLevels = 1;

private:
    struct Glyph {
        bool present = false;
        float advance = 0;             // base pixels
        glm::vec2 offset{0}, size{0};  // quad relative to the pen on the baseline, base pixels
        glm::vec2 uvMin{0}, uvMax{0};
    };
    struct Line {
        size_t begin, end;
        float width;
    };

    const Glyph* Find(uint32_t codepoint) const;
    float Kern(uint32_t a, uint32_t b) const;
    void BreakLines(std::string_view text, float scale, float maxWidth) const;
    bool Rasterise();
    // The start-up cache key of this font's atlas; 0 when nothing may be cached.
    std::uint64_t AtlasKey() const;

    bool loaded_ = false;
    std::vector<unsigned char> fileData_;
    std::shared_ptr<void> info_;                         // stbtt_fontinfo, kept opaque to keep stb out of the header
    float baseScale_ = 1, ascent_ = 0, lineHeight_ = 0;  // base pixels
    std::vector<Glyph> glyphs_;                          // indexed by codepoint for 0..kGlyphRange-1
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<uint8_t> atlas_;
    mutable std::unique_ptr<Texture> texture_;
    mutable std::vector<Line> lines_;
    static constexpr uint32_t kGlyphRange = 0x2030;  // Latin-1 plus general punctuation
};

}  // namespace engine
