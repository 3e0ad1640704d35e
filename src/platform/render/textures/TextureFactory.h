#pragma once

#include <memory>

#include "platform/render/textures/PixelImage.h"
#include "platform/render/textures/Texture.h"
#include "platform/render/textures/TextureDesc.h"

namespace engine {

// Procedural textures. Generate() is pure CPU work (usable headless); Get() caches one GPU
// texture per distinct desc, so call it freely every frame (a hash lookup, no allocation
// after the first call for a desc).
class TextureFactory {
public:
    // Pixels of `desc`; a 1x1 white image for TextureKind::None. Sizes clamp to 4..1024.
    static PixelImage Generate(const TextureDesc& desc);
    // GPU texture for `desc`; needs a current GL context. Never null: falls back to White().
    static const Texture& Get(const TextureDesc& desc);
    // 1x1 opaque white, bound where a shader samples but the material has no texture.
    static const Texture& White();
    // Drops all GPU textures (call before the GL context goes away).
    static void ClearCache();
};

}  // namespace engine
