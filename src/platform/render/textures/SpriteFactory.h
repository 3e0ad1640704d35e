#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render/textures/PixelImage.h"
#include "platform/render/textures/Sprite.h"
#include "platform/render/textures/SpriteAtlas.h"
#include "platform/render/textures/SpritePainter.h"

namespace engine {

// Procedural sprites, rasterised once from distance-field shapes (SpritePainter) into one shared
// atlas. The engine paints its interface basics: "white", "rounded_rect" (9-slice),
// "rounded_frame" (9-slice), "circle", "soft_circle". The game registers its own art at start-up.
class SpriteFactory {
public:
    using Paint = std::function<void(SpritePainter&)>;

    // Adds a named sprite of `size` pixels square with a 9-slice `border` in pixels (0 for none).
    // Call at start-up, before play: the first registration after the atlas exists re-uploads
    // its texture. A taken name is refused with a warning; false then.
    static bool Register(std::string name, int size, float border, Paint paint);

    // The named sprite; an unknown name logs a warning once and yields "white".
    static const Sprite& Get(std::string_view name);
    static bool Has(std::string_view name);
    static const SpriteAtlas& Atlas();
    // Rasterises one sprite by name at `size` pixels square (empty image if unknown).
    static PixelImage Rasterize(std::string_view name, int size);
};

}  // namespace engine
