/*
 * Computes pattern images on the CPU and keeps one GPU texture per description. Get looks the
 * description up by hash and, when it is absent, runs Generate and uploads the result; Generate
 * asks PatternA for the share of colour A at each sample and blends the two colours by it. The
 * white texture has its own slot outside the cache and serves both descriptions without a pattern
 * and failed uploads.
 */
#include "platform/render/textures/TextureFactory.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/IntegerHash.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

struct CacheEntry {
    // Kept to tell apart descriptions whose hashes collide.
    TextureDesc desc;
    // Held by pointer, so references handed out stay valid while the bucket grows.
    std::unique_ptr<Texture> texture;
};

std::unordered_map<uint64_t, std::vector<CacheEntry>>& Cache() {
    static std::unordered_map<uint64_t, std::vector<CacheEntry>> cache;
    return cache;
}

std::unique_ptr<Texture>& WhiteSlot() {
    static std::unique_ptr<Texture> white;
    return white;
}

float Fract(float x) { return x - std::floor(x); }

// Tileable value noise: the lattice wraps every `period` cells.
float LatticeValue(int x, int y, int period, uint32_t seed) {
    // % keeps the sign in C++, so adding the period folds negatives back: -1 with period 4 gives
    // 3.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    const uint32_t cell =
        static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
    return static_cast<float>(IntegerHash::Mix(cell) & 0xffffu) / 65535.0f;
}

// Blends the four surrounding lattice values. The fractions are eased so the slope is zero at the
// lattice lines and no creases show.
float ValueNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = LatticeValue(x0, y0, period, seed), b = LatticeValue(x0 + 1, y0, period, seed);
    const float c = LatticeValue(x0, y0 + 1, period, seed), d = LatticeValue(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Share of colour A at texture coordinate (u, v), 0..1.
float PatternA(const TextureDesc& s, float u, float v) {
    const float along = s.vertical ? v : u;
    switch (s.kind) {
        case TextureKind::Stripes: return Fract(along * s.count) < s.ratio ? 1.0f : 0.0f;
        case TextureKind::Checker:
            // Cells alternate by the parity of column plus row. With count 4, (0.3, 0.6) lies in
            // column 1, row 2: the sum 3 is odd, so colour B.
            return ((static_cast<int>(std::floor(u * s.count)) + static_cast<int>(std::floor(v * s.count))) & 1) ? 0.0f
                                                                                                                 : 1.0f;
        case TextureKind::Dashes: {
            const float across = s.vertical ? u : v;
            // A dash fills the middle 36% across the texture, 0.18 to either side of the centre
            // line.
            return (Fract(along * s.count) < s.ratio && std::fabs(across - 0.5f) < 0.18f) ? 1.0f : 0.0f;
        }
        case TextureKind::Noise: {
            // At least 1, since the lattice wraps with a modulo by this number.
            const int base = std::max(s.count, 1);
            float n = 0.0f, amp = 0.5f, total = 0.0f;
            for (int octave = 0; octave < 4; ++octave) {
                // Each octave doubles the lattice and halves the weight; whole-number periods keep
                // the result tileable. The weights add up to 0.9375, so dividing by the total
                // restores 0..1.
                n += amp * ValueNoise(u, v, base << octave, s.seed + octave);
                total += amp;
                amp *= 0.5f;
            }
            return n / total;
        }
        case TextureKind::Gradient: return along;
        case TextureKind::None: return 1.0f;
    }
    return 1.0f;
}

uint8_t ToByte(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

PixelImage TextureFactory::Generate(const TextureDesc& desc) {
    if (desc.kind == TextureKind::None) {
        PixelImage white(1, 1);
        std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
        return white;
    }
    const int n = std::clamp(desc.size, 4, 1024);
    PixelImage image(n, n);
    // 4x4 samples per pixel so hard pattern edges come out anti-aliased.
    constexpr int kSub = 4;
    const bool hardEdges = desc.kind != TextureKind::Noise && desc.kind != TextureKind::Gradient;
    // Noise and gradients get one sample at the pixel's centre; the other patterns take 4 x 4 =
    // 16.
    const int sub = hardEdges ? kSub : 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float a = 0.0f;
            for (int sy = 0; sy < sub; ++sy)
                for (int sx = 0; sx < sub; ++sx) {
                    const float u = (x + (sx + 0.5f) / sub) / n, v = (y + (sy + 0.5f) / sub) / n;
                    a += PatternA(desc, u, v);
                }
            a /= static_cast<float>(sub * sub);
            const Color& A = desc.colorA;
            const Color& B = desc.colorB;
            uint8_t* p = image.At(x, y);
            p[0] = ToByte(B.r + (A.r - B.r) * a);
            p[1] = ToByte(B.g + (A.g - B.g) * a);
            p[2] = ToByte(B.b + (A.b - B.b) * a);
            p[3] = ToByte(B.a + (A.a - B.a) * a);
        }
    return image;
}

const Texture& TextureFactory::White() {
    auto& white = WhiteSlot();
    if (!white) {
        white = std::make_unique<Texture>();
        white->Create(Generate(TextureDesc{}), false);
    }
    return *white;
}

const Texture& TextureFactory::Get(const TextureDesc& desc) {
    if (desc.kind == TextureKind::None) return White();
    // The reference stays valid to the end: nothing below adds to the map, as White uses its own
    // slot.
    auto& bucket = Cache()[desc.Hash()];
    for (const CacheEntry& entry : bucket)
        if (entry.desc == desc) return *entry.texture;
    auto texture = std::make_unique<Texture>();
    if (!texture->Create(Generate(desc), desc.smooth)) {
        Log::Warning("TextureFactory: procedural texture failed; using white");
        return White();
    }
    bucket.push_back({desc, std::move(texture)});
    return *bucket.back().texture;
}

// References from Get and White dangle after this; the next call makes the textures anew.
void TextureFactory::ClearCache() {
    Cache().clear();
    WhiteSlot().reset();
}

}  // namespace engine
