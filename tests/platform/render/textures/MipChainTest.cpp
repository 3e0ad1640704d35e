/*
 * Checks MipChain on small images whose halved texels can be worked out by hand, then on whole
 * chains. Halve makes one level from an image, and Build returns the successive smaller levels
 * without the source image itself. The last test runs a flat image through a chain with odd sides,
 * where uneven weights are needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/render/textures/MipChain.h"

namespace engine {
namespace {

struct HalveCase {
    const char* what;
    int width, height, channels;
    std::vector<std::uint8_t> texels;
    int halfWidth, halfHeight;
    std::vector<std::uint8_t> half;
};

TEST(MipChainTest, EachLevelIsTheAreaWeightedMeanOfWhatItCovers) {
    // With 5 texels going to 2, each result covers 2.5 of them: (0 + 0 + 250/2) / 2.5 = 50 and
    // (250/2 + 250 + 250) / 2.5 = 250. In the first case 765 / 4 = 191.25 gives 191.
    const std::vector<HalveCase> cases = {
        {"2x2 to one texel, rounded to nearest", 2, 2, 1, {0, 255, 255, 255}, 1, 1, {191}},
        {"a half rounds up, on both paths", 2, 2, 1, {0, 0, 1, 1}, 1, 1, {1}},
        {"a half rounds up, one row", 2, 1, 1, {0, 1}, 1, 1, {1}},
        {"channels stay apart", 2, 1, 2, {10, 200, 30, 100}, 1, 1, {20, 150}},
        {"an odd side shares its middle texel", 3, 1, 1, {0, 90, 180}, 1, 1, {90}},
        {"odd 5 wide: the middle texel gives a fifth to each side", 5, 1, 1, {0, 0, 250, 250, 250}, 2, 1, {50, 250}},
        {"a 1-wide column keeps its width", 1, 4, 1, {0, 100, 200, 250}, 1, 2, {50, 225}},
        {"4x2 averages 2x2 blocks", 4, 2, 1, {0, 4, 8, 8, 4, 0, 8, 8}, 2, 1, {2, 8}},
    };
    for (const HalveCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MipChain::Level level = MipChain::Halve(c.texels, c.width, c.height, c.channels);
        EXPECT_EQ(level.width, c.halfWidth);
        EXPECT_EQ(level.height, c.halfHeight);
        EXPECT_EQ(level.texels, c.half);
    }
}

TEST(MipChainTest, AChainEndsAtOneTexelOrAtTheCountAsked) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(16) * 4 * 4);
    std::iota(rgba.begin(), rgba.end(), 0);
    const auto full = MipChain::Build(rgba, 16, 4, 4);
    ASSERT_EQ(full.size(), 4u);  // 8x2, 4x1, 2x1, 1x1
    EXPECT_EQ(full[1].width, 4);
    EXPECT_EQ(full[1].height, 1);
    EXPECT_EQ(full.back().width, 1);
    EXPECT_EQ(full.back().height, 1);
    EXPECT_EQ(full.back().texels.size(), 4u);
    // The last argument limits the levels made, so the chain stops at 4x1.
    EXPECT_EQ(MipChain::Build(rgba, 16, 4, 4, 2).size(), 2u);
    EXPECT_TRUE(MipChain::Build(std::vector<std::uint8_t>{7}, 1, 1, 1).empty());
}

TEST(MipChainTest, AFlatImageStaysFlatAtEveryLevel) {
    // A solid colour must not darken or drift at odd sizes (a rounding or weight fault would).
    const std::vector<std::uint8_t> flat(static_cast<size_t>(37) * 23, 201);
    // ASSERT ends the test at the first wrong texel instead of printing one failure per texel.
    for (const MipChain::Level& level : MipChain::Build(flat, 37, 23, 1))
        for (std::uint8_t t : level.texels) ASSERT_EQ(t, 201) << level.width << "x" << level.height;
}

}  // namespace
}  // namespace engine
