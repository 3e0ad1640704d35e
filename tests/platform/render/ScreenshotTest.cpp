/*
 * Renders scenes through Renderer3D and UiRenderer into an offscreen OpenGL ES target, then checks
 * what Screenshot and FinishFrame hand back. The showcase test follows the whole path: fill a
 * DrawList, render it, draw the UI over it, end the frame, bind the read target and write a PNG
 * whose header is parsed again. The others pin the row order of a read image and the logged errors
 * for an unwritable path and a shader that does not compile. Tests that look for log lines swap in
 * a local LogCapture and must put the previous one back before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/textures/SpriteFactory.h"
#include "platform/render/UiRenderer.h"

namespace engine {
namespace {

// Fields not named here keep their TextureDesc defaults; a caller that needs another one sets it
// on the returned value, as the vertical gradient does below.
TextureDesc Desc(TextureKind kind, Color a, Color b, int count) {
    TextureDesc s;
    s.kind = kind;
    s.colorA = a;
    s.colorB = b;
    s.count = count;
    return s;
}

// A small scene with every kind of drawable, also written as a PNG for eyeballing
// (to $SHAFTFIRE_SHOWCASE_DIR when set).
void DrawShowcase(GlContext& ctx, Renderer3D& renderer, UiRenderer& ui) {
    // The meshes and materials are function statics: they are built on the first call and outlive
    // the draw list that refers to them. The SetTexture calls and field assignments between them
    // run on every call.
    static auto floor = MeshFactory::Plane(14, 14, 1);
    static auto box = MeshFactory::Box(glm::vec3(1.2f));
    static auto sphere = MeshFactory::Sphere(0.7f);
    static auto cylinder = MeshFactory::Cylinder(0.5f, 1.4f);
    static auto panel = MeshFactory::RoundedPanel(2.4f, 1.2f, 0.3f, 0.15f);
    // A low-poly character combined from primitives: capsule body, sphere head, box gun.
    static auto character = MeshFactory::Combine({
        {MeshFactory::Capsule(0.35f, 1.3f), glm::translate(glm::mat4(1.0f), {0, 0.65f, 0}), Color{0.25f, 0.55f, 1, 1}},
        {MeshFactory::Sphere(0.28f), glm::translate(glm::mat4(1.0f), {0, 1.55f, 0}), Color{1, 0.82f, 0.65f, 1}},
        {MeshFactory::Box({0.15f, 0.15f, 0.6f}), glm::translate(glm::mat4(1.0f), {0.35f, 0.8f, 0.3f}),
         Color{0.2f, 0.2f, 0.22f, 1}},
    });
    static Material floorMat("floor", {1, 1, 1, 1});
    floorMat.SetTexture(Desc(TextureKind::Checker, {0.85f, 0.88f, 0.92f, 1}, {0.6f, 0.65f, 0.72f, 1}, 8));
    static Material stripes("stripes", {1, 1, 1, 1});
    stripes.SetTexture(Desc(TextureKind::Stripes, {1, 0.8f, 0.1f, 1}, {0.15f, 0.15f, 0.15f, 1}, 4));
    static Material noise("noise", {0.9f, 0.4f, 0.35f, 1});
    noise.SetTexture(Desc(TextureKind::Noise, {1, 1, 1, 1}, {0.55f, 0.55f, 0.55f, 1}, 4));
    noise.smoothness = 0.8f;
    static Material dashes("dashes", {1, 1, 1, 1});
    dashes.SetTexture(Desc(TextureKind::Dashes, {1, 1, 1, 1}, {0.2f, 0.5f, 0.3f, 1}, 3));
    static Material gradient("gradient", {1, 1, 1, 1}, Shading::Unlit);
    // The lambda is called on the spot, so the one extra field can be set inside the argument
    // expression.
    gradient.SetTexture([] {
        TextureDesc s = Desc(TextureKind::Gradient, {0.3f, 0.9f, 1, 1}, {0.1f, 0.2f, 0.6f, 1}, 1);
        s.vertical = true;
        return s;
    }());
    static Material glass("glass", {0.4f, 1, 0.6f, 0.45f}, Shading::Transparent);
    static Material plain("character", {1, 1, 1, 1});
    static Material glow("glow", {1, 0.3f, 0.1f, 1});
    glow.emission = {0.6f, 0.15f, 0.0f, 1};

    DrawList list;
    list.camera.position = {0, 5.5f, -8.5f};
    // The angles go to glm in radians. Turning 28 degrees about x tips +z down to about (0, -0.47,
    // 0.88); from (0, 5.5, -8.5) that line meets y = 0 near z = 1.8, in the middle of the objects.
    list.camera.rotation = glm::quat(glm::radians(glm::vec3(28, 0, 0)));
    list.camera.fieldOfView = 55;
    list.camera.clearColor = {0.12f, 0.14f, 0.2f, 1};
    list.light.direction = {0.4f, -1.0f, 0.6f};
    list.light.intensity = 0.9f;
    list.spot = {true, {2.5f, 4, -1}, {-0.3f, -1, 0.3f}, {1, 0.85f, 0.6f, 1}, 1.2f, 10, 50, 30};
    // The fog colour repeats camera.clearColor, so fogged geometry fades into the background.
    // Change the two together.
    list.fog = {true, {0.12f, 0.14f, 0.2f, 1}, 8, 30, -1, 0};
    list.AddMesh(*floor, floorMat, glm::mat4(1.0f));
    list.AddMesh(*box, stripes,
                 glm::rotate(glm::translate(glm::mat4(1.0f), {-2.6f, 0.6f, 1}), 0.5f, glm::vec3(0, 1, 0)));
    list.AddMesh(*sphere, noise, glm::translate(glm::mat4(1.0f), {2.4f, 0.7f, 1.2f}));
    list.AddMesh(*cylinder, dashes, glm::translate(glm::mat4(1.0f), {-1.2f, 0.7f, 3.5f}));
    list.AddMesh(*panel, gradient, glm::translate(glm::mat4(1.0f), {1.2f, 2.0f, 4.5f}));
    list.AddMesh(*box, glow, glm::translate(glm::mat4(1.0f), {3.5f, 0.6f, 4.5f}));
    list.AddMesh(*character, plain, glm::translate(glm::mat4(1.0f), {0, 0, 0}));
    list.AddMesh(*sphere, glass, glm::translate(glm::mat4(1.0f), {0.9f, 0.7f, -1.6f}));
    list.AddBlobShadow({0, 0, 0}, 0.6f);
    list.AddBlobShadow({2.4f, 0, 1.2f}, 0.8f);
    // Particles climb to the right while they shrink and turn yellower: the last one, i = 11, sits
    // at x = -0.18, y = 2.08 with size 0.13. The size would fall below zero from i = 18 on, so a
    // longer loop needs a smaller step.
    for (int i = 0; i < 12; ++i)
        list.AddParticle({-1.5f + 0.12f * i, 1.2f + 0.08f * i, -0.5f}, 0.35f - 0.02f * i,
                         {1, 0.6f + 0.03f * i, 0.1f, 0.9f});
    list.BeginRibbon();
    // The divisors 12 and 11 are larger than the last index, so width and alpha taper without
    // reaching zero: at i = 10 the width is 0.18 * (1 - 10/12) = 0.03 and the alpha about 0.09.
    for (int i = 0; i <= 10; ++i)
        list.AddRibbonPoint({-3 + 0.5f * i, 0.3f + 0.6f * std::sin(i * 0.6f), -2}, 0.18f * (1 - i / 12.0f),
                            {0.4f, 0.9f, 1, 1 - i / 11.0f});
    TextStyle damage;
    damage.size = 0.6f;
    damage.color = {1, 0.95f, 0.3f, 1};
    damage.outlineWidth = 0.06f;
    damage.outlineColor = {0.4f, 0.05f, 0, 1};
    list.AddWorldText({2.4f, 2.0f, 1.2f}, "-125", damage);

    ctx.BeginFrame();
    renderer.Render(list, ctx.width(), ctx.height());
    // The UI pass starts after the 3D render so that its sprites and text land on top of the
    // scene.
    ui.Begin(ctx.width(), ctx.height());
    ui.DrawSprite(SpriteFactory::Get("rounded_rect"), {20, 20, 500, 90}, {0, 0, 0, 0.45f});
    TextStyle title;
    title.size = 44;
    title.alignH = TextAlignH::Center;
    title.alignV = TextAlignV::Middle;
    title.outlineWidth = 3;
    title.outlineColor = {0.1f, 0.1f, 0.3f, 1};
    ui.DrawText("LEVEL 12", {20, 20, 500, 90}, title, FontWeight::Bold);
    const char* icons[] = {"circle", "soft_circle", "rounded_rect", "rounded_frame"};  // the engine's own sprites
    for (int i = 0; i < 22; ++i) {
        // Eight icons to a row, and i / 8 must stay an integer division to give the row. For i =
        // 21 that is column 5, row 2, so x = 339 and y = 840; the 60-pixel icon ends at 900, just
        // where the frame sprite below begins.
        const float x = 14 + (i % 8) * 65.0f, y = 700 + (i / 8) * 70.0f;
        ui.DrawSprite(SpriteFactory::Get(icons[i % 4]), {x, y, 60, 60},
                      Color(0.4f + 0.6f * (i % 3) / 2.0f, 0.5f + 0.5f * (i % 2), 1.0f - 0.03f * i, 1.0f));
    }
    ui.DrawSprite(SpriteFactory::Get("rounded_frame"), {20, 900, 240, 50}, {1, 0.8f, 0.2f, 1});
    TextStyle body;
    body.size = 22;
    body.alignV = TextAlignV::Middle;
    body.color = {1, 1, 1, 1};
    ui.DrawText("Hold to upgrade: 1.2K coins", {280, 895, 250, 60}, body);
    ui.End();
}

TEST(ScreenshotTest, WritesAPngOfTheShowcaseWithItsDimensions) {
    SHAFTFIRE_REQUIRE_GL(ctx);
    Renderer3D renderer;
    UiRenderer ui;
    ASSERT_TRUE(renderer.Init());
    ASSERT_TRUE(ui.Init());
    DrawShowcase(*ctx, renderer, ui);
    ctx->EndFrame();
    // WritePng is given only a path and a size, so the pixels come from whatever is bound for
    // reading; the finished frame has to be bound first.
    ctx->BindReadTarget();
    const char* dir = std::getenv("SHAFTFIRE_SHOWCASE_DIR");
    // getenv returns null for an unset variable, in which case the image goes to gtest's temporary
    // directory.
    const std::filesystem::path path = std::filesystem::path(dir ? dir : ::testing::TempDir()) / "render_showcase.png";
    ASSERT_TRUE(Screenshot::WritePng(path.string(), ctx->width(), ctx->height()));
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then width at 16 and height at 20. Zero filling makes a short file fail the
    // comparisons instead of exposing uninitialised memory.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(0, std::memcmp(header, signature, 8));
    // PNG stores integers with the high byte first: 00 00 02 1C gives 2 * 256 + 28 = 540.
    const auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), ctx->width());
    EXPECT_EQ(be32(20), ctx->height());
}

TEST(ScreenshotTest, ReadIsTopRowFirst) {
    SHAFTFIRE_REQUIRE_GL(ctx);
    ctx->BeginFrame();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box, so the second clear paints only a red strip ten rows high
    // over the blue.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, ctx->height() - 10, ctx->width(), 10);  // GL's top rows
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is context state and would go on cropping later clears if left enabled.
    glDisable(GL_SCISSOR_TEST);
    const PixelImage image = test::FinishFrame(*ctx);
    // Row 2 lies inside the red strip only if row 0 is the top of the picture; in a bottom-up
    // image it would be blue and red would read 0.
    EXPECT_EQ(image.At(5, 2)[0], 255);
    EXPECT_EQ(image.At(5, image.height - 3)[2], 255);
}

TEST(ScreenshotTest, UnwritablePathFailsWithALogLine) {
    SHAFTFIRE_REQUIRE_GL(ctx);
    ctx->BeginFrame();
    test::FinishFrame(*ctx);  // leaves the readable target bound
    LogCapture capture;
    auto* previous = Log::SetCapture(&capture);
    // The result is kept in a variable so that the capture is restored before any expectation
    // runs.
    const bool written = Screenshot::WritePng("/nonexistent-dir/x.png", 16, 16);
    Log::SetCapture(previous);
    EXPECT_FALSE(written);
    EXPECT_TRUE(capture.Contains("cannot write", LogLevel::Error));
}

TEST(ShaderProgramTest, CompileAndLinkErrorsAreLoggedAndLeaveItInvalid) {
    SHAFTFIRE_REQUIRE_GL(ctx);
    LogCapture capture;
    auto* previous = Log::SetCapture(&capture);
    ShaderProgram broken;
    const bool built =
        broken.Build("broken", "#version 300 es\nvoid main() { gl_Position = vec4(oops); }\n",
                     "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1); }\n");
    Log::SetCapture(previous);
    EXPECT_FALSE(built);
    EXPECT_FALSE(broken.valid());
    EXPECT_TRUE(capture.Contains("Shader 'broken' vertex stage failed to compile", LogLevel::Error));
    // An invalid program answers -1, the location glUniform calls silently ignore.
    EXPECT_EQ(broken.Location("anything"), -1);
}

}  // namespace
}  // namespace engine
