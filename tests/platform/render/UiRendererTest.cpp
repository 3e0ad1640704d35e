#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "platform/core/Log.h"
#include "platform/render/textures/SpriteFactory.h"
#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::FinishFrame;
using test::PixelAt;

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = GlContext::SharedOffscreen();
        if (!context_) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine";
        ASSERT_TRUE(ui_.Init());
        context_->BeginFrame();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_.Begin(context_->width(), context_->height());
    }
    PixelImage Finish() {
        ui_.End();
        return FinishFrame(*context_);
    }
    // Pixels inside [x0,x1) x [y0,y1) whose channel `c` exceeds `threshold`.
    static int Count(const PixelImage& image, int x0, int y0, int x1, int y1, int c, int threshold) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += image.At(x, y)[c] > threshold ? 1 : 0;
        return n;
    }

    GlContext* context_ = nullptr;
    UiRenderer ui_;
};

TEST_F(UiRendererTest, SolidRectLandsAtItsPixelsWithTopLeftOrigin) {
    ui_.DrawRect({10, 20, 30, 40}, {1, 0, 0, 1});
    const PixelImage frame = Finish();
    EXPECT_GT(PixelAt(frame, 11, 21).r, 250);  // just inside the top-left corner
    EXPECT_GT(PixelAt(frame, 38, 58).r, 250);  // just inside the bottom-right corner
    EXPECT_LT(PixelAt(frame, 9, 21).r, 5);     // left of it
    EXPECT_LT(PixelAt(frame, 11, 61).r, 5);    // below it
    EXPECT_EQ(ui_.stats().drawCalls, 1);
}

TEST_F(UiRendererTest, TranslucentRectBlendsOverWhatIsBelow) {
    ui_.DrawRect({0, 0, 50, 50}, {0, 0, 1, 1});
    ui_.DrawRect({0, 0, 50, 50}, {1, 0, 0, 0.5f});
    const auto p = PixelAt(Finish(), 25, 25);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 128, 3);
}

TEST_F(UiRendererTest, ClipRectsIntersectAndRestrictDrawing) {
    ui_.PushClip({0, 0, 100, 100});
    ui_.PushClip({50, 50, 100, 100});  // effective clip: 50..100
    ui_.DrawRect({0, 0, 200, 200}, {0, 1, 0, 1});
    ui_.PopClip();
    ui_.PopClip();
    ui_.DrawRect({300, 300, 10, 10}, {0, 1, 0, 1});
    const PixelImage frame = Finish();
    EXPECT_EQ(Count(frame, 0, 0, 200, 200, 1, 128), 50 * 50);
    EXPECT_GT(PixelAt(frame, 305, 305).g, 250);
}

TEST_F(UiRendererTest, UnbalancedPopClipIsWarnedAndIgnored) {
    LogCapture capture;
    auto* previous = Log::SetCapture(&capture);
    ui_.PopClip();
    ui_.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1});
    const PixelImage frame = Finish();
    Log::SetCapture(previous);
    EXPECT_TRUE(capture.Contains("PopClip without PushClip", LogLevel::Warning));
    EXPECT_GT(PixelAt(frame, 5, 5).r, 250);
}

TEST_F(UiRendererTest, NineSliceKeepsRoundedCornersAtTheirPixelSize) {
    const Sprite& panel = SpriteFactory::Get("rounded_rect");
    ASSERT_TRUE(panel.IsNineSlice());
    ui_.DrawSprite(panel, {100, 100, 300, 120}, {1, 1, 1, 1});
    const PixelImage frame = Finish();
    EXPECT_LT(PixelAt(frame, 101, 101).r, 40);   // corner is cut away by the rounding
    EXPECT_GT(PixelAt(frame, 250, 160).r, 250);  // centre filled
    EXPECT_GT(PixelAt(frame, 250, 102).r, 250);  // straight top edge filled right to the border
    EXPECT_GT(PixelAt(frame, 116, 116).r, 250);  // inside the corner's quarter circle
}

// A button whose rounded borders fill nearly all of its height (RESTART on a 500-pixel-tall
// window is 40.3 pixels for two 20-pixel borders) showed a dark line through its middle, and a
// bar filled just past its two borders a dark line down it. Across sizes and pixel offsets, every
// pixel of a rounded panel away from its rounded ends is fully lit.
TEST_F(UiRendererTest, NineSliceSqueezedToItsBordersHasNoSeam) {
    const Sprite& panel = SpriteFactory::Get("rounded_rect");
    ASSERT_TRUE(panel.IsNineSlice());
    const float borders = panel.border.y + panel.border.w;
    struct Case {
        TextRect rect;
        bool across;  // the squeezed band runs across (a short button) or down (a narrow bar)
    };
    std::vector<Case> cases;
    float step = 0;  // buttons down the left of the target, bars along its bottom half
    for (float extra : {0.3f, 0.7f, 1.5f, 3.0f, 8.0f}) {
        for (float shift : {0.0f, 0.4f}) {
            cases.push_back({{10 + shift, 4 + step * 49 + shift, 200, borders + extra}, true});
            cases.push_back({{4 + step * 52 + shift, 520 + shift, borders + extra, 200}, false});
            ++step;
        }
    }
    for (const Case& c : cases) ui_.DrawSprite(panel, c.rect, {1, 1, 1, 1});
    const PixelImage frame = Finish();
    for (const Case& c : cases) {
        // A line through the middle of the long side, from one straight edge to the other, one
        // pixel in from each (those are the panel's anti-aliased rim).
        const int along = static_cast<int>(c.across ? c.rect.x + c.rect.width / 2 : c.rect.y + c.rect.height / 2);
        const float start = c.across ? c.rect.y : c.rect.x;
        const float size = c.across ? c.rect.height : c.rect.width;
        for (int k = static_cast<int>(std::ceil(start)) + 1; k < static_cast<int>(start + size) - 1; ++k) {
            const int r = c.across ? PixelAt(frame, along, k).r : PixelAt(frame, k, along).r;
            EXPECT_GT(r, 235) << (c.across ? "a short button " : "a narrow bar ") << size << " px at (" << c.rect.x
                              << ", " << c.rect.y << "), pixel " << k;
        }
    }
}

TEST_F(UiRendererTest, TextDrawsInsideItsRectAndHonoursAlignment) {
    if (!Font::System(FontWeight::Bold).loaded()) GTEST_SKIP() << "no system font";
    TextStyle style;
    style.size = 40;
    style.color = {1, 1, 1, 1};
    style.alignH = TextAlignH::Right;
    style.alignV = TextAlignV::Bottom;
    style.outlineWidth = 3;
    style.outlineColor = {1, 0, 0, 1};
    ui_.DrawText("Level 12", {20, 100, 500, 200}, style, FontWeight::Bold);
    const PixelImage frame = Finish();
    const int rightHalf = Count(frame, 270, 100, 520, 300, 1, 200);  // white fill has green
    const int leftHalf = Count(frame, 20, 100, 270, 300, 1, 200);
    const int outline = Count(frame, 270, 100, 520, 300, 0, 200) - rightHalf;  // red only
    EXPECT_GT(rightHalf, 300);
    EXPECT_EQ(leftHalf, 0);
    EXPECT_GT(outline, 100);
    EXPECT_EQ(Count(frame, 0, 0, 540, 100, 0, 10), 0);  // nothing above the rect
}

// Small text kept every stroke: a regular "m" drawn at 8 to 14 pixels (an Armory caption on a
// small phone is 9) lost its middle stem at some positions and read as "rn". Wherever the letter
// lands between pixels, a row through its stems shows three of them, each separated by a dark gap.
TEST_F(UiRendererTest, SmallTextKeepsTheMiddleStemOfAnM) {
    const Font& font = Font::System(FontWeight::Regular);
    if (!font.loaded()) GTEST_SKIP() << "no system font";
    struct Placed {
        float size, x, y;
        int x0, x1, row;
    };
    std::vector<Placed> placed;
    float y = 10;
    for (float size : {8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 14.0f}) {
        float x = 10;
        for (float shift : {0.0f, 0.25f, 0.5f, 0.75f}) {
            TextStyle style;
            style.size = size;
            std::vector<GlyphQuad> quads;
            const TextRect rect{x + shift, y + shift, 40, 30};
            font.Layout("m", style, rect, quads);
            ASSERT_EQ(quads.size(), 1u);
            const float margin = Font::kPadding * size / Font::kBaseSize;
            const GlyphQuad& q = quads[0];
            // A row two thirds down the letter: below its arches, through its three stems.
            const float inkTop = q.min.y + margin, inkBottom = q.max.y - margin;
            placed.push_back({size, x + shift, y + shift, static_cast<int>(q.min.x + margin) - 1,
                              static_cast<int>(q.max.x - margin) + 2,
                              static_cast<int>(inkTop + (inkBottom - inkTop) * 0.66f)});
            ui_.DrawText("m", rect, style);
            x += 40;
        }
        y += 30;
    }
    const PixelImage frame = Finish();
    for (const Placed& p : placed) {
        std::vector<int> profile;
        int peak = 0;
        for (int x = p.x0; x < p.x1; ++x) {
            profile.push_back(PixelAt(frame, x, p.row).r);
            peak = std::max(peak, profile.back());
        }
        int stems = 0;
        bool inStem = false;
        for (int v : profile) {
            const bool lit = v > peak * 0.4f;
            if (lit && !inStem) ++stems;
            inStem = lit;
        }
        std::string row;
        for (int v : profile) row += std::to_string(v) + " ";
        EXPECT_EQ(stems, 3) << "an m at " << p.size << " px, placed at (" << p.x << ", " << p.y << "): " << row;
        EXPECT_GT(peak, 100) << p.size;
    }
}

TEST_F(UiRendererTest, SpritesAndRectsShareOneDrawUntilTextIntervenes) {
    ui_.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1});
    ui_.DrawSprite(SpriteFactory::Get("circle"), {20, 0, 64, 64});
    ui_.DrawSprite(SpriteFactory::Get("soft_circle"), {90, 0, 64, 64});
    TextStyle style;
    ui_.DrawText("x", {0, 100, 100, 50}, style);
    ui_.DrawRect({0, 200, 10, 10}, {1, 1, 1, 1});
    Finish();
    const int expected = Font::System(FontWeight::Regular).loaded() ? 3 : 1;
    EXPECT_EQ(ui_.stats().drawCalls, expected);
}

}  // namespace
}  // namespace engine
