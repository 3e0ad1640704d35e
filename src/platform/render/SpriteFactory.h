#pragma once

#include <string_view>

#include "platform/render/PixelImage.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {

// The game's procedural sprites, rasterised once (on first use) from distance-field shapes
// with anti-aliased edges, outline, shading and highlight, into one shared atlas.
// Names: "white", "rounded_rect" (9-slice), "rounded_frame" (9-slice), "circle", "soft_circle",
// "star", "coin", "gem", "diamond", "cube", "heart", "shield", "arrow", "lock", "gun",
// and skill icons "double_shot", "diagonal_shot", "grenade", "fire", "ice", "blast",
// "blades", "speed", "health", "coin_plus", "fire_rate".
class SpriteFactory {
public:
    // The named sprite; an unknown name logs a warning once and yields "white".
    static const Sprite& Get(std::string_view name);
    static bool Has(std::string_view name);
    static const SpriteAtlas& Atlas();
    // Rasterises one sprite by name at `size` pixels square (empty image if unknown).
    static PixelImage Rasterize(std::string_view name, int size);
};

}  // namespace engine
