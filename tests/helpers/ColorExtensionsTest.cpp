/*
 * Checks that the colour helpers return a changed copy, replacing one channel or everything but
 * alpha, and leave the colour passed in as it was.
 */
#include "helpers/ColorExtensions.h"

#include <gtest/gtest.h>

using engine::Color;
using Tavik::Helpers::ColorExtensions;

TEST(ColorExtensionsTest, SettersReplaceOneChannelOfACopy) {
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(ColorExtensions::SetR(c, 0.9f), Color(0.9f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorExtensions::SetG(c, 0.9f), Color(0.1f, 0.9f, 0.3f, 0.4f));
    EXPECT_EQ(ColorExtensions::SetB(c, 0.9f), Color(0.1f, 0.2f, 0.9f, 0.4f));
    EXPECT_EQ(ColorExtensions::SetA(c, 0.9f), Color(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ColorExtensionsTest, ChangeColorExceptAKeepsTheOwnAlpha) {
    const Color fading(1.0f, 1.0f, 1.0f, 0.25f);
    EXPECT_EQ(ColorExtensions::ChangeColorExceptA(fading, Color::red()), Color(1.0f, 0.0f, 0.0f, 0.25f));
    // The source is opaque, yet the result stays at alpha 0, because alpha comes from the first
    // argument.
    EXPECT_EQ(ColorExtensions::ChangeColorExceptA(Color::clear(), Color(0.2f, 0.4f, 0.6f, 1.0f)),
              Color(0.2f, 0.4f, 0.6f, 0.0f));
}
