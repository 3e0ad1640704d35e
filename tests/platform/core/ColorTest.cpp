/*
 * Checks how Color is built, blended and combined, against values worked out by hand. Results that
 * need rounding, such as 128 / 255, go through ExpectColorNear; the others are compared with ==.
 */
#include "platform/core/Color.h"

#include <gtest/gtest.h>

using engine::Color;

namespace {

void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

}  // namespace

TEST(ColorTest, DefaultIsOpaqueBlackAndConstantsAreDistinct) {
    EXPECT_EQ(Color(), Color::black());
    EXPECT_EQ(Color::white(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_NE(Color::clear(), Color::black());
    // Alpha is added like the other channels and nothing is clamped, so three opaque colours give
    // alpha 3.
    EXPECT_EQ(Color::red() + Color::green() + Color::blue(), Color(1.0f, 1.0f, 1.0f, 3.0f));
    EXPECT_EQ(Color::yellow(), Color(1.0f, 1.0f, 0.0f, 1.0f));
    // Halving white also halves its alpha, and the second term brings it back to 1.
    EXPECT_EQ(Color::gray(), Color::white() * 0.5f + Color(0.0f, 0.0f, 0.0f, 0.5f));
}

TEST(ColorTest, HexAndBytesReadChannelsInOrder) {
    ExpectColorNear(Color::FromHex(0xFF8000), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // The top byte of an RGB value is ignored: no accidental transparency.
    EXPECT_EQ(Color::FromHex(0x12FF0000), Color::red());
    // Here alpha is the lowest byte: 0x80 is 128.
    ExpectColorNear(Color::FromHexRGBA(0x00FF0080), Color(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(Color::FromBytes(255, 0, 255), Color(1.0f, 0.0f, 1.0f, 1.0f));
    // The fourth argument is alpha; left out, as above, it means opaque.
    EXPECT_EQ(Color::FromBytes(0, 0, 0, 0), Color::clear());
}

TEST(ColorTest, LerpClampsAndUnclampedExtrapolates) {
    const Color from(0.0f, 0.2f, 0.4f, 1.0f);
    const Color to(1.0f, 0.6f, 0.0f, 0.0f);
    ExpectColorNear(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.4f, 0.2f, 0.5f));
    EXPECT_EQ(Color::Lerp(from, to, 1.5f), to);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    // At t = 2 blue is 0.4 + 2 * (0 - 0.4) = -0.4, and alpha likewise reaches -1.
    ExpectColorNear(Color::LerpUnclamped(from, to, 2.0f), Color(2.0f, 1.0f, -0.4f, -1.0f));
}

TEST(ColorTest, ArithmeticIsPerChannel) {
    const Color a(0.5f, 0.25f, 1.0f, 1.0f);
    const Color b(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(a - b, Color(0.0f, -0.25f, 0.5f, 0.5f));
    EXPECT_EQ(a * b, Color(0.25f, 0.125f, 0.5f, 0.5f));
    EXPECT_EQ(2.0f * a, Color(1.0f, 0.5f, 2.0f, 2.0f));
    EXPECT_EQ(a / 2.0f, Color(0.25f, 0.125f, 0.5f, 0.5f));
    EXPECT_EQ(a.ToVec4(), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
}
