/*
 * Loads a TrueType font, packs its glyphs as distance fields into one atlas, and measures and lays
 * out UTF-8 text against it. LoadFile has to succeed first: it fills the metrics and runs
 * Rasterise, and until then measuring gives zero and Layout adds nothing. Glyph metrics are kept
 * in pixels at kBaseSize and scaled to the asked size on use. Measure and Layout share BreakLines,
 * which writes into lines_, so a call overwrites the lines of the one before and two threads must
 * not lay out with one Font at once.
 */
#include "platform/render/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/textures/AtlasCache.h"

namespace engine {

namespace {

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes read as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte tells how many bytes follow: 0xxxxxxx none, 110xxxxx one, 1110xxxx two,
    // 11110xxx three; -1 marks a stray continuation byte or another invalid lead.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text also fails here. Moving on by one byte keeps the
    // callers' loops advancing.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return '?';
    }
    // The mask drops the length bits: 0x1F, 0x0F or 0x07 for one, two or three extra bytes. For
    // the bytes C3 A9 the lead gives 3, and (3 << 6) | 0x29 makes 0xE9.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after it is still read
            // from its own start.
            ++i;
            return '?';
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

const stbtt_fontinfo* Info(const std::shared_ptr<void>& p) { return static_cast<const stbtt_fontinfo*>(p.get()); }

}  // namespace

#ifdef __EMSCRIPTEN__
// The browser has no font configuration: the page's data package carries DejaVu Sans in its two
// weights at fixed paths (cmake/WebPage.cmake); other families are not shipped.
std::array<std::string, 2> Font::FindFontFiles(const std::string& family) {
    if (family != "DejaVu Sans") return {};
    return {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};
}
#else
namespace {
std::string MatchFontFile(FcConfig* config, const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // fontconfig expects both substitutions before a match; the match is the nearest font it has,
    // which may belong to another family.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    // file points into match, so the path is copied before the pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}
}  // namespace

std::array<std::string, 2> Font::FindFontFiles(const std::string& family) {
    // A private configuration, destroyed below, keeps fontconfig from holding global state
    // for the rest of the process (we look fonts up only at start-up).
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::array<std::string, 2> paths = {MatchFontFile(config, family, false), MatchFontFile(config, family, true)};
    FcConfigDestroy(config);
    return paths;
}
#endif

std::string Font::FindFontFile(const std::string& family, bool bold) { return FindFontFiles(family)[bold ? 1 : 0]; }

Font& Font::System(FontWeight weight) {
    static Font regular, bold;
    static bool triedRegular = false, triedBold = false;
    static std::array<std::string, 2> paths;
    static bool looked = false;
    Font& font = weight == FontWeight::Bold ? bold : regular;
    bool& tried = weight == FontWeight::Bold ? triedBold : triedRegular;
    if (!tried) {
        // Set before loading, so a font that fails is neither searched for nor logged again, and
        // callers keep getting the same unloaded Font.
        tried = true;
        if (!looked) {
            looked = true;
            paths = FindFontFiles("DejaVu Sans");
        }
        const std::string& path = paths[weight == FontWeight::Bold ? 1 : 0];
        if (path.empty())
            Log::Error("Font: fontconfig found no 'DejaVu Sans'; text will not be drawn");
        else
            font.LoadFile(path);
    }
    return font;
}

bool Font::LoadFile(const std::string& path) {
    // Cleared first, so each early return leaves the font unloaded even if it held one before.
    loaded_ = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot open '" + path + "'; text will not be drawn");
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    fileData_.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(fileData_.data()), static_cast<std::streamsize>(fileData_.size()));
    if (!in) fileData_.clear();  // a short read is no font
    auto info = std::make_shared<stbtt_fontinfo>();
    const int offset = fileData_.empty() ? -1 : stbtt_GetFontOffsetForIndex(fileData_.data(), 0);
    // stb_truetype keeps a pointer to these bytes rather than a copy, so fileData_ must stay
    // unchanged for as long as info_ is in use.
    if (offset < 0 || !stbtt_InitFont(info.get(), fileData_.data(), offset)) {
        Log::Error("Font: '" + path + "' is not a TrueType font; text will not be drawn");
        fileData_.clear();
        return false;
    }
    info_ = info;
    baseScale_ = stbtt_ScaleForPixelHeight(info.get(), kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
    ascent_ = ascent * baseScale_;
    // descent is negative below the baseline, so subtracting it adds: 1900, -480 and a gap of 20
    // make 2400 font units.
    lineHeight_ = (ascent - descent + gap) * baseScale_;
    loaded_ = Rasterise();
    return loaded_;
}

bool Font::Rasterise() {
    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) codepoints.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u}) codepoints.push_back(c);

    atlasWidth_ = 1024;
    atlasHeight_ = 1024;
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    // Indexed directly by code point, so kGlyphRange has to be above the highest one listed,
    // 0x2026.
    glyphs_.assign(kGlyphRange, Glyph{});
    const stbtt_fontinfo* info = Info(info_);
    // With the atlas cached, only the glyphs' places are worked out (from their boxes, the same
    // arithmetic stbtt_GetCodepointSDF uses); the distance fields come from the file.
    const std::uint64_t key = AtlasKey();
    // Key 0 means no caching: nothing is loaded here, and nothing is stored at the end.
    const std::filesystem::path folder = key ? AtlasCache::Folder() : std::filesystem::path();
    const bool cached = key && AtlasCache::Load(folder, "font", key, atlas_);
    // Glyphs are packed left to right on shelves, with x and y the next free corner and shelf the
    // tallest box of the row; one free pixel is kept between boxes.
    int x = 1, y = 1, shelf = 0;
    const float distScale = static_cast<float>(kOnEdge) / kPadding;
    for (uint32_t cp : codepoints) {
        Glyph& g = glyphs_[cp];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info, static_cast<int>(cp), &advance, &bearing);
        g.advance = advance * baseScale_;
        const int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
        // Index 0 is the font's missing-glyph shape, so such a code point counts as absent and
        // Find falls back. The space counts as present regardless, since it needs only an advance.
        g.present = index != 0 || cp == ' ';
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = nullptr;
        // Both branches must give the same boxes and skip the same glyphs in the same order, or
        // the places worked out here would not fit the pixels in the cached atlas.
        if (cached) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(info, index, baseScale_, baseScale_, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
            if (x0 == x1 || y0 == y1) continue;  // blank glyph such as the space: advance only
            w = x1 - x0 + 2 * kPadding;
            h = y1 - y0 + 2 * kPadding;
            xoff = x0 - kPadding;
            yoff = y0 - kPadding;
        } else {
            sdf = stbtt_GetCodepointSDF(info, baseScale_, static_cast<int>(cp), kPadding,
                                        static_cast<unsigned char>(kOnEdge), distScale, &w, &h, &xoff, &yoff);
            if (!sdf) continue;  // blank glyph such as the space: advance only
        }
        // At x 990 a box 40 wide would need 1031 columns, more than 1024, so it starts a new
        // shelf.
        if (x + w + 1 > atlasWidth_) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        if (y + h + 1 > atlasHeight_) {
            if (sdf) stbtt_FreeSDF(sdf, nullptr);
            Log::Warning("Font: atlas full; some glyphs are missing");
            break;
        }
        if (sdf) {
            for (int row = 0; row < h; ++row)
                std::memcpy(&atlas_[static_cast<size_t>(y + row) * atlasWidth_ + x], sdf + row * w,
                            static_cast<size_t>(w));
            stbtt_FreeSDF(sdf, nullptr);
        }
        // Measured from the pen on the baseline to the padded box's top-left corner, y down, so
        // yoff is negative for what rises above the baseline.
        g.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        g.uvMin = {static_cast<float>(x) / atlasWidth_, static_cast<float>(y) / atlasHeight_};
        g.uvMax = {static_cast<float>(x + w) / atlasWidth_, static_cast<float>(y + h) / atlasHeight_};
        x += w + 1;
        shelf = std::max(shelf, h);
    }
    lines_.reserve(32);
    if (!cached && key) AtlasCache::Store(folder, "font", key, atlas_);
    return true;
}

std::uint64_t Font::AtlasKey() const {
    const std::uint64_t program = AtlasCache::ProgramKey();
    if (program == 0 || fileData_.empty()) return 0;
    std::uint64_t h = AtlasCache::Hash(&program, sizeof(program));
    // Chained through the running hash, so another program key, font file or layout constant leads
    // to another key and a stale atlas is not picked up.
    h = AtlasCache::Hash(fileData_.data(), fileData_.size(), h);
    // 1024 is the atlas side set in Rasterise; the two have to change together.
    const float layout[4] = {kBaseSize, static_cast<float>(kPadding), static_cast<float>(kOnEdge), 1024.0f};
    h = AtlasCache::Hash(layout, sizeof(layout), h);
    // 0 is kept for "do not cache", so a hash that happens to be 0 becomes 1.
    return h == 0 ? 1 : h;
}

const Font::Glyph* Font::Find(uint32_t codepoint) const {
    if (codepoint < glyphs_.size() && glyphs_[codepoint].present) return &glyphs_[codepoint];
    // Characters without a glyph are shown as '?'; callers skip them altogether when the font
    // lacks that too.
    if ('?' < glyphs_.size() && glyphs_['?'].present) return &glyphs_['?'];
    return nullptr;
}

float Font::Kern(uint32_t a, uint32_t b) const {
    return stbtt_GetCodepointKernAdvance(Info(info_), static_cast<int>(a), static_cast<int>(b)) * baseScale_;
}

float Font::LineHeight(float size) const { return loaded_ ? lineHeight_ * size / kBaseSize : 0.0f; }

float Font::OutlineToDistance(float outlineWidth, float size) const {
    if (size <= 0) return 0;
    // One base pixel is kOnEdge / kPadding distance steps out of 255.
    const float basePixels = std::min(outlineWidth * kBaseSize / size, kPadding - 1.0f);
    // The cap above stays one pixel inside the padding, where the field has not yet run out.
    // Dividing by 255 turns byte steps into the 0 to 1 range of a sampled texture.
    return basePixels * (static_cast<float>(kOnEdge) / kPadding) / 255.0f;
}

float Font::MeasureLine(std::string_view text, float size) const {
    if (!loaded_) return 0.0f;
    float width = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') break;
        const Glyph* g = Find(cp);
        if (!g) continue;
        if (previous) width += Kern(previous, cp);
        width += g->advance;
        previous = cp;
    }
    return width * size / kBaseSize;
}

// Fills lines_ with byte ranges; wraps at spaces when maxWidth > 0 (a single word longer
// than the width stays on its own line rather than being cut).
void Font::BreakLines(std::string_view text, float scale, float maxWidth) const {
    lines_.clear();
    size_t lineBegin = 0, lastSpace = std::string_view::npos;
    float width = 0, widthAtSpace = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            lines_.push_back({lineBegin, at, width});
            lineBegin = i;
            width = 0;
            previous = 0;
            lastSpace = std::string_view::npos;
            continue;
        }
        const Glyph* g = Find(cp);
        if (!g) continue;
        const float advance = (g->advance + (previous ? Kern(previous, cp) : 0.0f)) * scale;
        if (cp == ' ') {
            // The width before the space is kept, so a line wrapped here is measured without it.
            lastSpace = at;
            widthAtSpace = width;
        }
        // With advances of 10, no kerning and maxWidth 45, "aa bb" reaches 50 at the last b: the
        // first line covers bytes 0 and 1 with width 20, and the next starts at byte 3. A space
        // itself never triggers a wrap, so it may hang past the edge.
        if (maxWidth > 0 && width + advance > maxWidth && cp != ' ' && lastSpace != std::string_view::npos) {
            lines_.push_back({lineBegin, lastSpace, widthAtSpace});
            lineBegin = lastSpace + 1;
            lastSpace = std::string_view::npos;
            i = lineBegin;  // re-measure the carried-over word from the new line start
            width = 0;
            previous = 0;
            continue;
        }
        width += advance;
        previous = cp;
    }
    // Added unconditionally, so empty text has one line of width 0 and a trailing newline yields
    // an extra empty line.
    lines_.push_back({lineBegin, text.size(), width});
}

glm::vec2 Font::Measure(std::string_view text, float size, float maxWidth) const {
    if (!loaded_) return glm::vec2(0.0f);
    BreakLines(text, size / kBaseSize, maxWidth);
    float width = 0;
    for (const Line& line : lines_) width = std::max(width, line.width);
    return {width, LineHeight(size) * static_cast<float>(lines_.size())};
}

int Font::Layout(std::string_view text, const TextStyle& style, const TextRect& rect,
                 std::vector<GlyphQuad>& out) const {
    if (!loaded_ || text.empty() || style.size <= 0) return 0;
    const float scale = style.size / kBaseSize;
    BreakLines(text, scale, style.wrap ? rect.width : 0.0f);
    const float lineStep = LineHeight(style.size) * style.lineSpacing;
    const float blockHeight = lineStep * static_cast<float>(lines_.size());
    float top = rect.y;
    // When the block is taller than the rectangle the offset is negative, and the text spills
    // evenly above and below.
    if (style.alignV == TextAlignV::Middle)
        top = rect.y + (rect.height - blockHeight) * 0.5f;
    else if (style.alignV == TextAlignV::Bottom)
        top = rect.y + rect.height - blockHeight;

    const size_t before = out.size();
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float penX = rect.x;
        if (style.alignH == TextAlignH::Center)
            penX = rect.x + (rect.width - line.width) * 0.5f;
        else if (style.alignH == TextAlignH::Right)
            penX = rect.x + rect.width - line.width;
        const float baseline = top + lineStep * static_cast<float>(l) + ascent_ * scale;
        uint32_t previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            const uint32_t cp = NextCodepoint(text, i);
            const Glyph* g = Find(cp);
            if (!g) continue;
            if (previous) penX += Kern(previous, cp) * scale;
            if (g->size.x > 0) {
                const glm::vec2 min(penX + g->offset.x * scale, baseline + g->offset.y * scale);
                out.push_back({min, min + g->size * scale, g->uvMin, g->uvMax});
            }
            penX += g->advance * scale;
            previous = cp;
        }
    }
    return static_cast<int>(out.size() - before);
}

const Texture& Font::texture() const {
    // Created on the first call, so loading and measuring need no texture; later calls return the
    // same one.
    if (!texture_) {
        texture_ = std::make_unique<Texture>();
        // Text is drawn down to a fifth of the atlas size; the text shader then takes four taps a
        // pixel from this level and the half-size one (see kAtlasMipLevels).
        if (loaded_) texture_->CreateAlpha(atlasWidth_, atlasHeight_, atlas_.data(), kAtlasMipLevels);
    }
    return *texture_;
}

}  // namespace engine
