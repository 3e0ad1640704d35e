#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The smaller levels of a texture, averaged on the CPU. The software rasteriser spends far more
// on glGenerateMipmap (a draw per level through shaders it compiles first) than a box filter
// costs here, and a GPU driver gains nothing from doing it either: the pixels are ours.
class MipChain {
public:
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> texels;  // width * height * channels, row 0 first
    };

    // The level below a `width` x `height` image of `channels` bytes a texel: each side halves
    // (rounded down, at least 1) and each texel is the area-weighted mean of the source texels
    // it covers, rounded to nearest. Odd sides blend the middle texel into both neighbours.
    static Level Halve(std::span<const std::uint8_t> texels, int width, int height, int channels);
    // Levels 1..`count` below the image (fewer when the image reaches 1x1 first); `count` < 0
    // means down to 1x1.
    static std::vector<Level> Build(std::span<const std::uint8_t> texels, int width, int height, int channels,
                                    int count = -1);
};

}  // namespace engine
