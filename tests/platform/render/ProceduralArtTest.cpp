/*
 * Tests the textures and sprites that are drawn in code, by reading back single pixels.
 * TextureFactory turns a description into an image, SpritePainter draws shapes into one, and
 * SpriteFactory rasterises named sprites and packs them into a shared atlas. The atlas and the set
 * of registered names outlive a single test, so a name registered here stays taken for the rest of
 * the run. Tests that expect a warning swap in a log capture and put the previous one back before
 * checking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SpriteArtExpect.h"
#include "platform/core/Log.h"
#include "platform/render/textures/SpriteFactory.h"
#include "platform/render/textures/SpritePainter.h"
#include "platform/render/textures/TextureFactory.h"

namespace engine {
namespace {

int Alpha(const PixelImage& image, int x, int y) { return image.At(x, y)[3]; }

TEST(TextureFactoryTest, CheckerAlternatesCellsAndStripesFollowTheirRatio) {
    TextureDesc checker;
    checker.kind = TextureKind::Checker;
    checker.colorA = {1, 0, 0, 1};
    checker.colorB = {0, 0, 1, 1};
    checker.size = 64;
    checker.count = 4;  // 16 px cells
    const PixelImage c = TextureFactory::Generate(checker);
    ASSERT_EQ(c.width, 64);
    // The three samples are cell centres. Cells (0, 0) and (1, 1) have an even index sum and take
    // colorA, red; cell (1, 0) is odd and takes colorB, blue.
    EXPECT_EQ(c.At(8, 8)[0], 255);
    EXPECT_EQ(c.At(24, 8)[2], 255);
    EXPECT_EQ(c.At(24, 24)[0], 255);

    // Size, colours and count carry over from the checker, so there are four periods of 16 px.
    TextureDesc stripes = checker;
    stripes.kind = TextureKind::Stripes;
    stripes.ratio = 0.25f;
    const PixelImage s = TextureFactory::Generate(stripes);
    // Each 16 px period has 16 * 0.25 = 4 red pixels, and four periods make 16. The threshold of
    // 127 gives a blended edge pixel to the nearer colour.
    int red = 0;
    for (int x = 0; x < 64; ++x) red += s.At(x, 10)[0] > 127 ? 1 : 0;
    EXPECT_EQ(red, 16);  // a quarter of every period
    // Horizontal stripes do not vary along v.
    for (int y = 0; y < 64; ++y) EXPECT_EQ(s.At(3, y)[0], s.At(3, 0)[0]);
}

TEST(TextureFactoryTest, GradientRunsFromBToAAndNoiseTiles) {
    TextureDesc gradient;
    gradient.kind = TextureKind::Gradient;
    gradient.colorA = {1, 1, 1, 1};
    gradient.colorB = {0, 0, 0, 1};
    const PixelImage g = TextureFactory::Generate(gradient);
    // Never falling from left to right, together with the two end checks, proves the direction:
    // colorB at the left and colorA at the right.
    for (int x = 1; x < g.width; ++x) EXPECT_GE(g.At(x, 0)[0], g.At(x - 1, 0)[0]);
    EXPECT_LT(g.At(0, 0)[0], 10);
    EXPECT_GT(g.At(g.width - 1, 0)[0], 245);

    TextureDesc noise = gradient;
    noise.kind = TextureKind::Noise;
    noise.size = 128;
    const PixelImage n = TextureFactory::Generate(noise);
    // Repeat wrap: the jump from the last column back to the first is no bigger than the
    // ordinary step between neighbours.
    double wrapJump = 0, neighbourStep = 0;
    for (int y = 0; y < n.height; ++y) {
        wrapJump += std::abs(n.At(0, y)[0] - n.At(n.width - 1, y)[0]);
        neighbourStep += std::abs(n.At(1, y)[0] - n.At(0, y)[0]);
    }
    // Both sums run over all rows. The extra n.height allows one level per row, so noise that
    // happens to be nearly flat at the left edge does not fail the test.
    EXPECT_LT(wrapJump, neighbourStep * 2 + n.height);
    TextureDesc otherSeed = noise;
    otherSeed.seed = 7;
    EXPECT_NE(TextureFactory::Generate(otherSeed).pixels, n.pixels);
}

TEST(TextureFactoryTest, DegenerateSpecsGiveSafeImages) {
    EXPECT_EQ(TextureFactory::Generate(TextureDesc{}).width, 1);
    TextureDesc huge;
    huge.kind = TextureKind::Checker;
    // 1 << 20 is over a million pixels a side; the size is capped at 1024 before anything is
    // drawn.
    huge.size = 1 << 20;
    EXPECT_EQ(TextureFactory::Generate(huge).width, 1024);
    TextureDesc zero = huge;
    // The kind is still Checker, so a size and a count of zero must both be raised to something
    // that can be drawn; the size becomes 4.
    zero.size = 0;
    zero.count = 0;
    EXPECT_EQ(TextureFactory::Generate(zero).width, 4);
}

TEST(TextureDescTest, EqualSpecsHashAlikeAndAnyFieldChangeDiffers) {
    TextureDesc a;
    a.kind = TextureKind::Dashes;
    TextureDesc b = a;
    EXPECT_TRUE(a == b);
    // Equal descriptions must hash alike, or a hashed lookup would miss an entry that is there.
    EXPECT_EQ(a.Hash(), b.Hash());
    b.colorA.g = 0.5f;
    EXPECT_FALSE(a == b);
    EXPECT_NE(a.Hash(), b.Hash());
    // Starting again from a copy makes the direction flag the only difference this time.
    b = a;
    b.vertical = true;
    EXPECT_NE(a.Hash(), b.Hash());
}

class SpriteArtTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SpriteArtTest, HasTransparentCornersAndSolidBody) { ExpectSpriteArt(GetParam()); }

// Each name listed here runs the sprite art check as a test of its own.
INSTANTIATE_TEST_SUITE_P(Basics, SpriteArtTest, ::testing::Values("rounded_rect", "circle"));

TEST(SpriteFactoryTest, AtlasHoldsEachSpriteExactlyAsRasterised) {
    const SpriteAtlas& atlas = SpriteFactory::Atlas();
    for (const char* name : {"circle", "soft_circle", "rounded_rect"}) {
        const Sprite& sprite = SpriteFactory::Get(name);
        // An unknown name would return the fallback sprite, so the name is checked before any
        // pixels are compared.
        ASSERT_EQ(sprite.name, name);
        // Rasterised at the size the sprite has in the atlas, so pixels can be matched one to one
        // without scaling.
        const PixelImage alone = SpriteFactory::Rasterize(name, static_cast<int>(sprite.size.x));
        const glm::ivec4 r = atlas.PixelRect(sprite);
        ASSERT_EQ(r.z, alone.width);
        // Every seventh row and fifth column is enough to show a shifted or overwritten sprite.
        // All four bytes of a pixel must match, colour as well as alpha.
        for (int y = 0; y < alone.height; y += 7)
            for (int x = 0; x < alone.width; x += 5)
                ASSERT_EQ(0, std::memcmp(atlas.image().At(r.x + x, r.y + y), alone.At(x, y), 4))
                    << name << " " << x << "," << y;
        // A sprite with no area in uv space would draw as a single texel.
        EXPECT_GT(sprite.uvMax.x, sprite.uvMin.x);
        EXPECT_GT(sprite.uvMax.y, sprite.uvMin.y);
    }
}

TEST(SpriteFactoryTest, NineSliceBordersOnlyOnPanels) {
    EXPECT_TRUE(SpriteFactory::Get("rounded_rect").IsNineSlice());
    EXPECT_TRUE(SpriteFactory::Get("rounded_frame").IsNineSlice());
    EXPECT_FALSE(SpriteFactory::Get("circle").IsNineSlice());
}

TEST(SpriteFactoryTest, UnknownNameWarnsOnceAndFallsBackToWhite) {
    LogCapture capture;
    auto* previous = Log::SetCapture(&capture);
    const Sprite& a = SpriteFactory::Get("no_such_sprite");
    // The second lookup must stay silent, so the factory has to remember which names it has
    // already reported.
    const Sprite& b = SpriteFactory::Get("no_such_sprite");
    Log::SetCapture(previous);
    EXPECT_EQ(a.name, "white");
    // Both lookups return the same stored sprite, not copies of it.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains("no_such_sprite", LogLevel::Warning));
    EXPECT_FALSE(SpriteFactory::Has("no_such_sprite"));
    // Rasterize has no fallback: an unknown name gives an empty image, not the white sprite.
    EXPECT_TRUE(SpriteFactory::Rasterize("no_such_sprite", 64).empty());
}

TEST(SpriteFactoryTest, RegisteredSpriteJoinsTheBuiltAtlasAndATakenNameIsRefused) {
    // The reference is taken first and used again below, so registering must extend this atlas in
    // place rather than replace it with a new object.
    const SpriteAtlas& atlas = SpriteFactory::Atlas();  // built before the registration
    const auto disc = [](SpritePainter& c) {
        c.Flat([](glm::vec2 p) { return sdf::Circle(p, {0, 0}, 0.5f); }, glm::vec4(1));
    };
    ASSERT_TRUE(SpriteFactory::Register("test_disc", 32, 0.0f, disc));
    const Sprite& sprite = SpriteFactory::Get("test_disc");
    EXPECT_EQ(sprite.name, "test_disc");
    EXPECT_EQ(atlas.PixelRect(sprite).z, 32);
    // Pixel 16 of 32 lies at the centre, well inside the disc, so it is fully opaque.
    EXPECT_EQ(Alpha(SpriteFactory::Rasterize("test_disc", 32), 16, 16), 255);

    LogCapture capture;
    auto* previous = Log::SetCapture(&capture);
    // Asking for 64 this time makes a replacement visible: the width in the atlas would no longer
    // be 32.
    const bool again = SpriteFactory::Register("test_disc", 64, 0.0f, disc);
    Log::SetCapture(previous);
    EXPECT_FALSE(again);
    EXPECT_TRUE(capture.Contains("test_disc", LogLevel::Warning));
    EXPECT_EQ(atlas.PixelRect(SpriteFactory::Get("test_disc")).z, 32);  // the first one stays
}

// The low-health glow: solid on every edge, fading inward, clear once `depth` in from the edge
// (per axis), so the middle of the screen stays unclouded.
TEST(SpritePainterTest, EdgeFadeIsSolidOnTheEdgesAndClearInTheMiddle) {
    SpritePainter painter(64);
    // Depths are in units of half the image, 32 px here. The sides fade over 0.5 * 32 = 16 px and
    // the top and bottom over 0.25 * 32 = 8 px, which is why pixels 17 and 9 are the first ones
    // checked as clear.
    painter.EdgeFade({0.5f, 0.25f}, glm::vec4(1.0f));
    const PixelImage image = painter.ToImage();
    auto alpha = [&image](int x, int y) { return static_cast<int>(image.At(x, y)[3]); };
    EXPECT_GT(alpha(0, 32), 200);   // left edge
    EXPECT_GT(alpha(63, 32), 200);  // right edge
    EXPECT_GT(alpha(32, 0), 200);   // top edge
    EXPECT_GT(alpha(32, 63), 200);  // bottom edge
    EXPECT_GT(alpha(8, 32), 20) << "an eighth of the width in: still glowing";
    EXPECT_EQ(alpha(17, 32), 0) << "past a quarter of the width: the sides' depth";
    EXPECT_EQ(alpha(32, 9), 0) << "past an eighth of the height: the top's depth";
    EXPECT_EQ(alpha(32, 32), 0);
    // Row 32 is far from the top and bottom, so only the fade from the left side is measured.
    // Equal neighbours are allowed; a rise is not.
    for (int x = 1; x < 8; ++x) EXPECT_LE(alpha(x, 32), alpha(x - 1, 32)) << "fades inward, pixel " << x;
}


}  // namespace
}  // namespace engine
