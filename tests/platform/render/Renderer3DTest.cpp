/*
 * Fills small draw lists by hand, renders them offscreen with OpenGL ES and checks the colour of
 * chosen pixels and the renderer's counters. A test adds meshes, shadows, particles, ribbons or
 * text to list_, adjusts the camera, light or fog stored in the same list, then calls Draw(),
 * which renders the list and reads the frame back. Drawing leaves the list filled, so several
 * tests change one setting, draw again and compare the two frames. The counters are read after the
 * draw they describe.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Renderer3D.h"

namespace engine {
namespace {

using test::FinishFrame;
using test::PixelAt;

// Camera 5 m in front of the origin looking along +z, grey clear colour.
class Renderer3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = GlContext::SharedOffscreen();
        // Both the skip and a failed ASSERT leave SetUp early and keep the test body from running,
        // so the bodies and helpers can use context_ without a null check.
        if (!context_) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine";
        ASSERT_TRUE(renderer_.Init());
        list_.camera.position = {0, 0, -5};
        // 0.2 * 255 = 51, which is the background level the pixel checks below compare against.
        list_.camera.clearColor = {0.2f, 0.2f, 0.2f, 1.0f};
        list_.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
        list_.light.direction = {0, 0, 1};  // shining at the faces the camera sees
    }
    // Renders list_ in whatever state the test has left it and returns the finished frame. It does
    // not touch the list, so a second call draws the same content with any settings changed in
    // between.
    PixelImage Draw() {
        context_->BeginFrame();
        renderer_.Render(list_, context_->width(), context_->height());
        return FinishFrame(*context_);
    }
    int cx() const { return context_->width() / 2; }
    int cy() const { return context_->height() / 2; }

    GlContext* context_ = nullptr;
    Renderer3D renderer_;
    DrawList list_;
};

TEST_F(Renderer3DTest, LitBoxCoversTheCentreAndLeavesTheClearColourAround) {
    // The box spans -1 to 1 on each axis, so the camera at z = -5 sees its front face from 4 m
    // away and the face covers the centre of the frame.
    auto box = MeshFactory::Box(glm::vec3(2.0f));
    Material red("red", {1, 0, 0, 1});
    red.smoothness = 0;
    list_.AddMesh(*box, red, glm::mat4(1.0f));
    const PixelImage frame = Draw();
    const auto centre = PixelAt(frame, cx(), cy());
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);
    const auto corner = PixelAt(frame, 5, 5);
    EXPECT_NEAR(corner.r, 51, 1);
    EXPECT_NEAR(corner.g, 51, 1);
    EXPECT_NEAR(corner.b, 51, 1);
    EXPECT_EQ(renderer_.stats().drawCalls, 1);
    // A box has six faces of two triangles each: 6 * 2 = 12.
    EXPECT_EQ(renderer_.stats().triangles, 12);
}

TEST_F(Renderer3DTest, FaceTurnedAwayFromTheLightGetsOnlyAmbient) {
    auto box = MeshFactory::Box(glm::vec3(2.0f));
    Material white("white", {1, 1, 1, 1});
    white.smoothness = 0;
    list_.AddMesh(*box, white, glm::mat4(1.0f));
    const int lit = PixelAt(Draw(), cx(), cy()).r;
    // The box is still in the list. The light now travels towards the camera, so it strikes the
    // far side and the visible face is left with ambient light: 0.2 * 255 = 51 on a white
    // material.
    list_.light.direction = {0, 0, -1};
    const int unlit = PixelAt(Draw(), cx(), cy()).r;
    EXPECT_GT(lit, 240);
    EXPECT_NEAR(unlit, 51, 3);  // ambient 0.2
}

TEST_F(Renderer3DTest, SpotLightBrightensOnlyInsideItsCone) {
    auto plane = MeshFactory::Quad(8.0f, 8.0f);
    Material grey("grey", {0.5f, 0.5f, 0.5f, 1});
    grey.smoothness = 0;
    // With the directional light at zero, both probes receive the same ambient light, so a
    // difference in brightness between them has to come from the spot.
    list_.light.intensity = 0;
    list_.spot.enabled = true;
    list_.spot.position = {0, 0, -3};
    list_.spot.direction = {0, 0, 1};
    list_.spot.spotAngle = 20;
    list_.spot.innerAngle = 10;
    list_.spot.range = 20;
    list_.AddMesh(*plane, grey, glm::mat4(1.0f));
    const PixelImage frame = Draw();
    // The spot points straight at the quad's centre. The second probe is 200 pixels to the side,
    // on the same row, and must be at least 41 levels darker.
    EXPECT_GT(PixelAt(frame, cx(), cy()).r, PixelAt(frame, cx() + 200, cy()).r + 40);
}

TEST_F(Renderer3DTest, ManyObjectsSharingMeshesAndMaterialsAreInstanced) {
    std::shared_ptr<Mesh> meshes[3] = {MeshFactory::Box(glm::vec3(0.3f)), MeshFactory::Sphere(0.2f),
                                       MeshFactory::Cylinder(0.15f, 0.4f)};
    Material materials[2] = {Material("a", {1, 0.5f, 0.2f, 1}), Material("b", {0.2f, 0.6f, 1, 1}, Shading::Unlit)};
    // Taking i modulo 3 and modulo 2 goes through all six mesh and material pairs every six
    // objects, so each pair gets 50 of the 300. The objects form a grid of 20 columns and 15 rows
    // at z = 4, which keeps them from hiding one another.
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 at((i % 20 - 9.5f) * 0.35f, (i / 20 - 7.0f) * 0.45f, 4.0f);
        list_.AddMesh(*meshes[i % 3], materials[i % 2], glm::translate(glm::mat4(1.0f), at));
    }
    const PixelImage frame = Draw();
    EXPECT_LT(renderer_.stats().drawCalls, 100);
    // One draw call for each mesh and material pair: 3 * 2 = 6, although the list holds 300
    // separate items.
    EXPECT_EQ(renderer_.stats().drawCalls, 6);
    EXPECT_EQ(renderer_.stats().instances, 300);
    // The counters alone would not show that the instances landed in different places. Sampling
    // every eighth pixel in both directions and counting those whose red differs from the
    // background's 51 shows that they are spread over the frame.
    int covered = 0;
    for (int y = 0; y < frame.height; y += 8)
        for (int x = 0; x < frame.width; x += 8) covered += PixelAt(frame, x, y).r != 51 ? 1 : 0;
    EXPECT_GT(covered, 500);
}

// Two opaque quads in one plane: the depth test (less or equal) lets the later draw win the
// tie, so the colour seen tells which one was drawn last.
TEST_F(Renderer3DTest, AHigherDrawOrderDrawsLaterWhateverTheListOrderAndTheShading) {
    auto quad = MeshFactory::Quad(4.0f, 4.0f);
    Material red("red", {1, 0, 0, 1}, Shading::Unlit);
    Material green("green", {0, 1, 0, 1}, Shading::VertexLit);
    green.smoothness = 0;
    // Vertex-lit draws after unlit at the same order; a higher order on the red one overrides that.
    red.drawOrder = 1;
    for (const bool redFirstInList : {true, false}) {
        SCOPED_TRACE(redFirstInList ? "red first in the list" : "green first in the list");
        // Empties the list between the rounds, so the second round holds two quads in the opposite
        // order and not four.
        list_.Clear();
        list_.AddMesh(*quad, redFirstInList ? red : green, glm::mat4(1.0f));
        list_.AddMesh(*quad, redFirstInList ? green : red, glm::mat4(1.0f));
        const auto centre = PixelAt(Draw(), cx(), cy());
        // Red must win in both rounds. If list order or shading decided the tie, at least one
        // round would show green.
        EXPECT_GT(centre.r, 200);
        EXPECT_LT(centre.g, 30);
    }
}

TEST_F(Renderer3DTest, TransparentItemsBlendBackToFrontWhateverTheListOrder) {
    auto quad = MeshFactory::Quad(2.0f, 2.0f);
    Material nearBlue("near", {0, 0, 1, 0.5f}, Shading::Transparent);
    Material farRed("far", {1, 0, 0, 0.5f}, Shading::Transparent);
    nearBlue.emission = farRed.emission = {0, 0, 0, 1};
    // Full ambient light with the directional light off shows the material colours unshaded, so
    // the result depends on blending alone.
    list_.ambient = {1, 1, 1, 1};
    list_.light.intensity = 0;
    nearBlue.smoothness = farRed.smoothness = 0;
    list_.AddMesh(*quad, nearBlue, glm::translate(glm::mat4(1.0f), {0, 0, -1}));  // listed first
    list_.AddMesh(*quad, farRed, glm::translate(glm::mat4(1.0f), {0, 0, 1}));
    const auto overlap = PixelAt(Draw(), cx(), cy());
    // Blue drawn last: 0.5 blue + 0.25 red + 0.25 grey clear.
    EXPECT_GT(overlap.b, overlap.r + 40);
}

TEST_F(Renderer3DTest, TextureScaleAndOffsetMoveTheStripes) {
    auto quad = MeshFactory::Quad(4.0f, 4.0f);
    Material striped("striped", {1, 1, 1, 1}, Shading::Unlit);
    TextureDesc stripes;
    stripes.kind = TextureKind::Stripes;
    stripes.colorA = {1, 0, 0, 1};
    stripes.colorB = {0, 0, 1, 1};
    stripes.count = 2;
    stripes.smooth = false;
    striped.SetTexture(stripes);
    list_.camera.position = {0, 0, -2};
    list_.camera.fieldOfView = 120;  // quad fills the view
    list_.AddMesh(*quad, striped, glm::mat4(1.0f));
    // Sample where u = 0.125 on the quad: the first (red) half of the first stripe.
    const int x = static_cast<int>(context_->width() * 0.5f -
                                   2.0f * 0.75f / (2.0f * std::tan(glm::radians(60.0f))) * context_->height());
    // Each call renders a new frame. The quad is added once and its material is changed
    // afterwards, so the test also relies on the list using the material's current state at draw
    // time.
    auto sample = [&] { return PixelAt(Draw(), x, cy()); };
    const auto plain = sample();
    // Two stripe pairs across the quad make one period 0.5 of u, so an offset of 0.25 moves the
    // pattern by half a period and exchanges the two colours.
    striped.SetTextureOffset({0.25f, 0});
    const auto shifted = sample();
    // The offset goes back to zero first, so the next sample shows the effect of the scale alone.
    striped.SetTextureOffset({0, 0});
    striped.SetTextureScale({2, 1});  // u = 0.25: second half of the first stripe
    const auto scaled = sample();
    EXPECT_GT(plain.r, 200);
    EXPECT_LT(plain.b, 50);
    EXPECT_GT(shifted.b, 200);
    EXPECT_GT(scaled.b, 200);
}

TEST_F(Renderer3DTest, FogPullsDistantSurfacesTowardsTheFogColour) {
    auto box = MeshFactory::Box(glm::vec3(20.0f));
    Material red("red", {1, 0, 0, 1}, Shading::Unlit);
    // The near face is at z = 60 - 10 = 50, which is 55 m from the camera. That is halfway between
    // the fog start of 10 and end of 100, (55 - 10) / 90 = 0.5, so red and green should end up
    // about equal.
    list_.AddMesh(*box, red, glm::translate(glm::mat4(1.0f), {0, 0, 60}));
    const auto clear = PixelAt(Draw(), cx(), cy());
    list_.fog.enabled = true;
    list_.fog.color = {0, 1, 0, 1};
    list_.fog.start = 10;
    list_.fog.end = 100;
    const auto fogged = PixelAt(Draw(), cx(), cy());
    EXPECT_GT(clear.r, 240);
    EXPECT_LT(fogged.r, 200);
    EXPECT_GT(fogged.g, 100);
}

TEST_F(Renderer3DTest, BlobShadowDarkensTheFloorUnderneath) {
    auto floor = MeshFactory::Plane(20, 20);
    Material white("floor", {1, 1, 1, 1}, Shading::Unlit);
    list_.camera.position = {0, 6, -6};
    // A 45 degree pitch from 6 m up and 6 m back aims the centre of the view at the origin, where
    // the shadow is placed.
    list_.camera.rotation = glm::quat(glm::radians(glm::vec3(45, 0, 0)));
    list_.AddMesh(*floor, white, glm::mat4(1.0f));
    list_.AddBlobShadow({0, 0, 0}, 1.0f, 0.6f);
    const PixelImage frame = Draw();
    // At opacity 0.6 the white floor keeps about 0.4 of its brightness, near 102, well under the
    // limit. The probe 200 pixels to the side must stay white.
    EXPECT_LT(PixelAt(frame, cx(), cy()).r, 170);
    EXPECT_GT(PixelAt(frame, cx() + 200, cy()).r, 250);
    // The shadow stays in the list; switching the flag off is enough to keep it from being drawn.
    list_.blobShadowsEnabled = false;
    EXPECT_GT(PixelAt(Draw(), cx(), cy()).r, 250);
}

TEST_F(Renderer3DTest, ParticlesRibbonsAndWorldTextLeavePixelsInFewDraws) {
    list_.AddParticle({-1.5f, 1.5f, 0}, 1.0f, {1, 1, 0, 1});
    list_.BeginRibbon();
    list_.AddRibbonPoint({-2, -1, 0}, 0.3f, {0, 1, 0, 1});
    list_.AddRibbonPoint({0, -1.2f, 0}, 0.3f, {0, 1, 0, 1});
    list_.AddRibbonPoint({2, -1, 0}, 0.1f, {0, 1, 0, 0.2f});
    TextStyle style;
    style.size = 0.8f;
    style.color = {1, 1, 1, 1};
    list_.AddWorldText({1.2f, 1.2f, 0}, "99", style);
    const PixelImage frame = Draw();
    const glm::mat4 vp = list_.camera.Projection(static_cast<float>(frame.width) / frame.height) * list_.camera.View();
    // Projects a world point to a pixel: dividing by w gives -1 to 1 on both axes, which is mapped
    // to the frame size. Y is flipped because image rows count down from the top.
    auto screen = [&](glm::vec3 p) {
        const glm::vec4 clip = vp * glm::vec4(p, 1);
        return glm::ivec2((clip.x / clip.w * 0.5f + 0.5f) * frame.width,
                          (0.5f - clip.y / clip.w * 0.5f) * frame.height);
    };
    const auto particle = screen({-1.5f, 1.5f, 0});
    const auto ribbon = screen({0, -1.2f, 0});
    EXPECT_GT(PixelAt(frame, particle.x, particle.y).g, 200);  // yellow centre
    EXPECT_GT(PixelAt(frame, ribbon.x, ribbon.y).g, 200);
    // Blue identifies the text: the particle and ribbons have no blue and the background's is 51,
    // so a value above 200 in this window comes from the white glyphs.
    int textPixels = 0;
    const auto text = screen({1.2f, 1.2f, 0});
    for (int y = text.y - 40; y < text.y + 40; ++y)
        for (int x = text.x - 60; x < text.x + 60; ++x) textPixels += PixelAt(frame, x, y).b > 200 ? 1 : 0;
    EXPECT_GT(textPixels, 100);
    EXPECT_EQ(renderer_.stats().drawCalls, 2);  // particles + ribbons share one, text one
}

TEST_F(Renderer3DTest, BrokenMeshIsSkippedWithAWarning) {
    Mesh broken;
    broken.positions = {{0, 0, 0}};
    // Indices 1 and 2 point past the single position, which makes the arrays inconsistent.
    broken.indices = {0, 1, 2};
    Material m("m");
    LogCapture capture;
    // The capture is installed before the mesh is added, so a warning is caught whether it comes
    // from adding or from drawing.
    auto* previous = Log::SetCapture(&capture);
    list_.AddMesh(broken, m, glm::mat4(1.0f));
    Draw();
    // Puts the earlier capture back before this test's local one goes out of scope, since the log
    // would otherwise keep a pointer to a destroyed object.
    Log::SetCapture(previous);
    EXPECT_EQ(renderer_.stats().drawCalls, 0);
    EXPECT_TRUE(capture.Contains("Mesh: inconsistent arrays", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
