#pragma once

#include <cstdint>

#include "platform/core/Color.h"

namespace engine {

enum class TextureKind { None, Stripes, Checker, Dashes, Noise, Gradient };

// Parameters of a procedural texture; equal descs share one GPU texture.
struct TextureDesc {
    TextureKind kind = TextureKind::None;
    Color colorA{1, 1, 1, 1};
    Color colorB{0, 0, 0, 1};
    int size = 64;          // pixels per side, clamped to 4..1024
    int count = 4;          // stripes, checker cells or dashes across the texture
    float ratio = 0.5f;     // share of colour A in a stripe/dash period, 0..1
    uint32_t seed = 1;      // noise pattern
    bool vertical = false;  // stripes/gradient run along v instead of u
    bool smooth = true;     // linear mipmapped filtering; false = nearest (crisp pixels)

    bool operator==(const TextureDesc& o) const;
    uint64_t Hash() const;
};

}  // namespace engine
