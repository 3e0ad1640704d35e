#pragma once

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/render/textures/SpriteFactory.h"

// What every painted sprite must look like at 128 pixels: transparent corners, a solid body
// (at least an eighth of it opaque) and anti-aliased edges. Shared by the engine's own sprites
// and the game's icons.
inline void ExpectSpriteArt(const std::string& name) {
    const engine::PixelImage image = engine::SpriteFactory::Rasterize(name, 128);
    ASSERT_FALSE(image.empty()) << name;
    const auto alpha = [&image](int x, int y) { return static_cast<int>(image.At(x, y)[3]); };
    const int last = image.width - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
        EXPECT_EQ(alpha(x, y), 0) << name << " corner " << x << "," << y;
    int opaque = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) opaque += alpha(x, y) > 200 ? 1 : 0;
    EXPECT_GT(opaque, image.width * image.height / 8) << name;
    // Anti-aliased edges: some pixels are partly covered.
    int partial = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) partial += (alpha(x, y) > 10 && alpha(x, y) < 245) ? 1 : 0;
    EXPECT_GT(partial, 20) << name;
}
