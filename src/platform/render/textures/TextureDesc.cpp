/*
 * Compares texture descriptions field by field and folds the same fields into a 64-bit key, so a
 * cache can find candidates by key and settle collisions by comparison.
 */
#include "platform/render/textures/TextureDesc.h"

#include <cstring>
#include <initializer_list>

namespace engine {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    // FNV-1a over 64-bit words: cheap and good enough for a small cache key.
    h ^= v;
    return h * 1099511628211ull;
}

uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// A new field belongs here and in Hash; left out of both, two different textures would pass as
// one.
bool TextureDesc::operator==(const TextureDesc& o) const {
    return kind == o.kind && SameColor(colorA, o.colorA) && SameColor(colorB, o.colorB) && size == o.size &&
           count == o.count && ratio == o.ratio && seed == o.seed && vertical == o.vertical && smooth == o.smooth;
}

uint64_t TextureDesc::Hash() const {
    uint64_t h = 14695981039346656037ull;
    h = Mix(h, static_cast<uint64_t>(kind));
    for (float f : {colorA.r, colorA.g, colorA.b, colorA.a, colorB.r, colorB.g, colorB.b, colorB.a, ratio})
        h = Mix(h, Bits(f));
    h = Mix(h, static_cast<uint64_t>(size));
    h = Mix(h, static_cast<uint64_t>(count));
    h = Mix(h, seed);
    // One word holds both flags: vertical adds 1, smooth adds 2, so both give 3.
    h = Mix(h, (vertical ? 1u : 0u) | (smooth ? 2u : 0u));
    return h;
}

}  // namespace engine
