/*
 * Tests font lookup, measuring, wrapping and glyph layout against the installed DejaVu Sans. Most
 * expectations are relative, such as double the size giving double the width, so they do not
 * depend on exact glyph metrics. Layout appends quads to the caller's vector and returns how many
 * it added, and the alignment test compares their bounds with the measured text. The load tests
 * use their own Font objects and need no installed font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

namespace engine {
namespace {

// Skipping inside SetUp keeps the test body from running, so the bodies can use font_ without
// checking that it loaded.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = &Font::System(FontWeight::Regular);
        if (!font_->loaded()) GTEST_SKIP() << "DejaVu Sans not installed";
    }
    struct Box {
        // Inverted start values let the first quad replace all four; with no quads the box stays
        // inverted.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    };
    static Box Bounds(const std::vector<GlyphQuad>& quads) {
        Box b;
        for (const GlyphQuad& q : quads) {
            b.minX = std::min(b.minX, q.min.x);
            b.minY = std::min(b.minY, q.min.y);
            b.maxX = std::max(b.maxX, q.max.x);
            b.maxY = std::max(b.maxY, q.max.y);
        }
        return b;
    }
    const Font* font_ = nullptr;
};

TEST_F(FontTest, FindsDejaVuThroughFontconfig) {
    EXPECT_NE(Font::FindFontFile("DejaVu Sans", false).find("DejaVuSans"), std::string::npos);
    EXPECT_NE(Font::FindFontFile("DejaVu Sans", true).find("Bold"), std::string::npos);
    EXPECT_TRUE(Font::System(FontWeight::Bold).loaded());
}

TEST_F(FontTest, MeasureScalesWithSizeAndLength) {
    const float w1 = font_->MeasureLine("Coins", 20);
    EXPECT_GT(w1, 20);
    EXPECT_NEAR(font_->MeasureLine("Coins", 40), 2 * w1, 0.01f);
    EXPECT_GT(font_->MeasureLine("Coins: 120", 20), w1);
    // MeasureLine stops at the line break, so the longer second line adds nothing.
    EXPECT_FLOAT_EQ(font_->MeasureLine("ab\ncdefgh", 20), font_->MeasureLine("ab", 20));
    EXPECT_NEAR(font_->LineHeight(32), 2 * font_->LineHeight(16), 1e-3f);
}

TEST_F(FontTest, WrapsAtSpacesToFitTheWidth) {
    const char* text = "Tap to start the next ride";
    const float lineHeight = font_->LineHeight(24);
    const glm::vec2 one = font_->Measure(text, 24);
    EXPECT_NEAR(one.y, lineHeight, 1e-3f);
    // At 55% of its one-line width the text cannot fit on one line, and breaking at a space must
    // give exactly two.
    const glm::vec2 wrapped = font_->Measure(text, 24, one.x * 0.55f);
    EXPECT_LE(wrapped.x, one.x * 0.55f);
    EXPECT_NEAR(wrapped.y, 2 * lineHeight, 1e-3f);
    // A word wider than the rect keeps its own line instead of vanishing.
    const glm::vec2 narrow = font_->Measure("Incremental shop", 24, 5.0f);
    EXPECT_NEAR(narrow.y, 2 * lineHeight, 1e-3f);
    // "Incremental" is the longer of the two words, so it alone sets the measured width, even
    // though that is far beyond the limit of 5.
    EXPECT_NEAR(narrow.x, font_->MeasureLine("Incremental", 24), 1e-3f);
}

struct AlignCase {
    TextAlignH h;
    TextAlignV v;
    // Left and top are the rect's origin plus this share of the spare space. With a text 60 wide
    // in the 400 wide rect at x = 100, centring gives 100 + 340 * 0.5 = 270.
    float expectLeft, expectTop;  // fractions of the free space left over in the rect
};

TEST_F(FontTest, AlignmentPlacesTheBlockInsideTheRect) {
    const TextRect rect{100, 50, 400, 300};
    const AlignCase cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 0.0f, 0.0f},
        {TextAlignH::Center, TextAlignV::Middle, 0.5f, 0.5f},
        {TextAlignH::Right, TextAlignV::Bottom, 1.0f, 1.0f},
    };
    const float width = font_->MeasureLine("HUD", 30);
    const float height = font_->LineHeight(30);
    for (const AlignCase& c : cases) {
        TextStyle style;
        style.size = 30;
        style.alignH = c.h;
        style.alignV = c.v;
        std::vector<GlyphQuad> quads;
        // One quad per letter; ASSERT stops here on a wrong count, since the bounds below would
        // then mean nothing.
        ASSERT_EQ(font_->Layout("HUD", style, rect, quads), 3);
        const Box b = Bounds(quads);
        const float left = rect.x + (rect.width - width) * c.expectLeft;
        const float top = rect.y + (rect.height - height) * c.expectTop;
        // Glyph quads carry the distance-field padding around the ink.
        const float pad = Font::kPadding * 30 / Font::kBaseSize + 3;
        EXPECT_NEAR(b.minX, left, pad) << static_cast<int>(c.h);
        EXPECT_NEAR(b.maxX, left + width, pad) << static_cast<int>(c.h);
        // Vertical checks only bound the ink from outside: capitals do not fill the whole line
        // height, so the quads may sit well inside it.
        EXPECT_GT(b.minY, top - pad) << static_cast<int>(c.v);
        EXPECT_LT(b.maxY, top + height + pad) << static_cast<int>(c.v);
    }
}

TEST_F(FontTest, LayoutAppendsAndSurvivesBadUtf8) {
    std::vector<GlyphQuad> quads;
    TextStyle style;
    font_->Layout("ab", style, {0, 0, 500, 100}, quads);
    EXPECT_EQ(quads.size(), 2u);
    const int added = font_->Layout("x\xC3\xA9\xFF\xE2\x80", style, {0, 0, 500, 100}, quads);  // x, é, bad, cut
    EXPECT_EQ(added, 5);  // x, é, then each invalid or cut-off byte shows as '?'
    // The two quads from the first call are still there, followed by the five new ones.
    EXPECT_EQ(quads.size(), 7u);
    EXPECT_EQ(font_->Layout("", style, {0, 0, 10, 10}, quads), 0);
    // Spaces move the pen but produce no quads, so they do not count.
    EXPECT_EQ(font_->Layout("   ", style, {0, 0, 10, 10}, quads), 0);
}

TEST(FontLoadTest, MissingOrBogusFileLogsAndDrawsNothing) {
    LogCapture capture;
    // The capture is a local object, so the previous one is put back before the checks and before
    // this one goes out of scope.
    auto* previous = Log::SetCapture(&capture);
    Font missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/font.ttf"));
    Font bogus;
    // Unlike the first path, this one is meant to open and then be turned down for its contents,
    // which reaches the second error message.
    EXPECT_FALSE(bogus.LoadFile("/etc/hostname"));
    Log::SetCapture(previous);
    EXPECT_TRUE(capture.Contains("cannot open", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("not a TrueType font", LogLevel::Error));
    std::vector<GlyphQuad> quads;
    // A font that failed to load must still accept calls, giving no quads and a zero size.
    EXPECT_EQ(missing.Layout("Hello", TextStyle{}, {0, 0, 100, 100}, quads), 0);
    EXPECT_EQ(missing.Measure("Hello", 20), glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
