#pragma once

#include <gtest/gtest.h>

#include "platform/render/GlContext.h"
#include "platform/render/textures/PixelImage.h"
#include "platform/render/Screenshot.h"

namespace engine::test {

// Shared offscreen GL context for render tests; tests skip when none can be made.
#define SHAFTFIRE_REQUIRE_GL(ctx)                  \
    GlContext* ctx = GlContext::SharedOffscreen(); \
    if (!ctx) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine"

// Resolves the frame and reads it back, row 0 at the top.
inline PixelImage FinishFrame(GlContext& ctx) {
    ctx.EndFrame();
    ctx.BindReadTarget();
    return Screenshot::Read(ctx.width(), ctx.height());
}

struct Rgba {
    int r, g, b, a;
};

inline Rgba PixelAt(const PixelImage& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine::test
