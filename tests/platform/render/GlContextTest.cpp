#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "GlTestContext.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// A context of a test's own on the EGL surfaceless path, or false (the shared one made current
// again) where that path is missing.
bool CreateOwnEglContext(GlContext& own, int width, int height, GlContext& shared) {
    GlContextDesc desc;
    desc.offscreen = true;
    desc.preferEgl = true;
    desc.width = width;
    desc.height = height;
    if (own.Create(desc)) return true;
    shared.MakeCurrent();
    return false;
}

// Both offscreen paths must give a readable frame of exactly the requested size.
TEST(GlContextTest, EglSurfacelessFallbackRendersAtTheRequestedSize) {
    SHAFTFIRE_REQUIRE_GL(shared);
    GlContext egl;
    if (!CreateOwnEglContext(egl, 64, 48, *shared)) GTEST_SKIP() << "EGL surfaceless not available";
    EXPECT_STREQ(egl.backend(), "egl-surfaceless");
    EXPECT_EQ(egl.width(), 64);
    EXPECT_EQ(egl.height(), 48);
    egl.BeginFrame();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const PixelImage frame = test::FinishFrame(egl);
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(frame.At(63, 47)[1], 255);
    egl.Destroy();
    EXPECT_FALSE(egl.valid());
    ASSERT_TRUE(shared->MakeCurrent());
}

// The benchmarks draw a frame both ways: multisampled as screenshots are, and single-sampled as a
// window or a browser canvas is. The target really changes, and its frames still read back.
TEST(GlContextTest, OffscreenSamplesCanBeChangedAndFramesStillReadBack) {
    SHAFTFIRE_REQUIRE_GL(shared);
    GlContext own;
    if (!CreateOwnEglContext(own, 32, 32, *shared)) GTEST_SKIP() << "EGL surfaceless not available";
    const auto drawnSamples = [&own](float green) {
        own.BeginFrame();
        GLint samples = -1;
        glGetIntegerv(GL_SAMPLES, &samples);
        glClearColor(0, green, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const PixelImage frame = test::FinishFrame(own);
        EXPECT_EQ(frame.At(31, 31)[1], static_cast<int>(green * 255)) << "frame at " << samples << " samples";
        return samples;
    };
    EXPECT_EQ(drawnSamples(1.0f), own.offscreenSamples());
    EXPECT_GT(own.offscreenSamples(), 1);
    ASSERT_TRUE(own.SetOffscreenSamples(0));
    EXPECT_EQ(own.offscreenSamples(), 0);
    EXPECT_EQ(drawnSamples(0.0f), 0);
    ASSERT_TRUE(own.SetOffscreenSamples(4));
    EXPECT_EQ(drawnSamples(1.0f), own.offscreenSamples());
    EXPECT_GT(own.offscreenSamples(), 1);
    own.Destroy();
    ASSERT_TRUE(shared->MakeCurrent());
}

TEST(GlContextTest, SharedContextIsOffscreenPortrait) {
    SHAFTFIRE_REQUIRE_GL(shared);
    EXPECT_TRUE(shared->offscreen());
    EXPECT_EQ(shared->width(), 540);
    EXPECT_EQ(shared->height(), 960);
}

TEST(GlContextTest, BadSizeFallsBackToPortraitDefaultWithAWarning) {
    SHAFTFIRE_REQUIRE_GL(shared);
    LogCapture capture;
    auto* previous = Log::SetCapture(&capture);
    GlContext context;
    GlContextDesc desc;
    desc.offscreen = true;
    desc.preferEgl = true;
    desc.width = -5;
    const bool made = context.Create(desc);
    Log::SetCapture(previous);
    EXPECT_TRUE(capture.Contains("bad size", LogLevel::Warning));
    if (made) {
        EXPECT_EQ(context.width(), 540);
        EXPECT_EQ(context.height(), 960);
    }
    context.Destroy();
    ASSERT_TRUE(shared->MakeCurrent());
}

}  // namespace
}  // namespace engine
