#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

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
