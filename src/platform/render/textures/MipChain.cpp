#include "platform/render/textures/MipChain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each of `to` target texels along one axis, the source texels under it and their shares of
// it: two halves for an even side, a half and two quarters-plus for an odd one.
std::vector<std::vector<Tap>> AxisTaps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int t = 0; t < to; ++t) {
        const double begin = t * step, end = (t + 1) * step;
        for (int s = static_cast<int>(std::floor(begin)); s < end && s < from; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            if (covered > 1e-9) taps[t].push_back({s, static_cast<float>(covered / step)});
        }
    }
    return taps;
}

// Both sides even, the usual case: each texel is the rounded mean of a 2x2 block. Gives the
// same bytes as the weighted path below, several times faster (the sprite atlas is 4 MB).
void HalveEven(std::span<const std::uint8_t> texels, int width, int channels, MipChain::Level& level) {
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    std::uint8_t* out = level.texels.data();
    for (int y = 0; y < level.height; ++y) {
        const std::uint8_t* top = texels.data() + 2 * y * rowBytes;
        const std::uint8_t* bottom = top + rowBytes;
        for (int x = 0; x < level.width; ++x, top += 2 * channels, bottom += 2 * channels)
            for (int c = 0; c < channels; ++c)
                *out++ =
                    static_cast<std::uint8_t>((top[c] + top[c + channels] + bottom[c] + bottom[c + channels] + 2) >> 2);
    }
}

}  // namespace

MipChain::Level MipChain::Halve(std::span<const std::uint8_t> texels, int width, int height, int channels) {
    Level level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    if (width % 2 == 0 && height % 2 == 0) {
        level.texels.resize(static_cast<size_t>(level.width) * level.height * channels);
        HalveEven(texels, width, channels, level);
        return level;
    }
    const auto across = AxisTaps(width, level.width);
    const auto down = AxisTaps(height, level.height);
    // Rows first into floats, then columns, so each source texel is read a few times only.
    std::vector<float> rows(static_cast<size_t>(level.width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < level.width; ++x)
            for (int c = 0; c < channels; ++c) {
                float sum = 0;
                for (const Tap& tap : across[x])
                    sum += tap.weight * texels[(static_cast<size_t>(y) * width + tap.index) * channels + c];
                rows[(static_cast<size_t>(y) * level.width + x) * channels + c] = sum;
            }
    level.texels.resize(static_cast<size_t>(level.width) * level.height * channels);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x)
            for (int c = 0; c < channels; ++c) {
                float sum = 0;
                for (const Tap& tap : down[y])
                    sum += tap.weight * rows[(static_cast<size_t>(tap.index) * level.width + x) * channels + c];
                level.texels[(static_cast<size_t>(y) * level.width + x) * channels + c] =
                    static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
            }
    return level;
}

std::vector<MipChain::Level> MipChain::Build(std::span<const std::uint8_t> texels, int width, int height, int channels,
                                             int count) {
    std::vector<Level> levels;
    levels.reserve(32);  // more than any side of up to 2^31 halves: spans into it stay put
    std::span<const std::uint8_t> source = texels;
    int w = width, h = height;
    while ((w > 1 || h > 1) && (count < 0 || static_cast<int>(levels.size()) < count)) {
        levels.push_back(Halve(source, w, h, channels));
        w = levels.back().width;
        h = levels.back().height;
        source = levels.back().texels;
    }
    return levels;
}

}  // namespace engine
