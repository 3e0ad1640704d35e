/*
 * Builds scenes from game objects and components, steps a test world and checks what the scene
 * renderer draws from them. A test sets up cameras, meshes, lights, effects or interface elements
 * through the fixture's helpers, calls world_.Step() to advance the components, then Render() to
 * collect the scene into a draw list and draw it. Results are checked in two ways: as pixels,
 * found from screen or world points, and as entries and counters in the renderer's draw list and
 * stats. Both describe the latest Render(), so they are read again after each new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GlTestContext.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/services/DamageNumbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

using test::PixelAt;
using test::Rgba;

// In bytes this is about (25, 51, 153), which is further than the default tolerance from red,
// green, blue and black, so an empty pixel cannot pass for one of those.
constexpr Color kClear{0.10f, 0.20f, 0.60f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Compares each channel separately and ignores alpha. With the default tolerance, a blue of 153
// accepts 129 to 177.
bool Near(const Rgba& p, const Color& c, int tolerance = 24) {
    return std::abs(p.r - static_cast<int>(c.r * 255)) <= tolerance &&
           std::abs(p.g - static_cast<int>(c.g * 255)) <= tolerance &&
           std::abs(p.b - static_cast<int>(c.b * 255)) <= tolerance;
}

// Gives readable failure messages. One test also compares these strings for equality, which makes
// it an exact match on red, green and blue without alpha.
std::string Describe(const Rgba& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Unlit shading keeps the drawn colour equal to the material's, so tests can compare pixels with
// the constants above without setting up lights.
std::shared_ptr<Material> Unlit(Color color) { return std::make_shared<Material>("test", color, Shading::Unlit); }

// A scene in a test world, drawn offscreen through a SceneRenderer at the screen's size.
// The camera sits at z = -10 looking along +z; the canvas has no scaler, so one canvas unit is one
// pixel and a rect anchored bottom-left at (x, y) covers those screen pixels.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx_ = GlContext::SharedOffscreen();
        if (!ctx_) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine";
        ASSERT_TRUE(renderer_.Init());
        // The world's screen size has to match the framebuffer. Otherwise canvas positions and the
        // camera's screen points would not land on the pixels that the probes read.
        world_.app().input().screenSize = {static_cast<float>(ctx_->width()), static_cast<float>(ctx_->height())};
    }

    Scene& scene() { return world_.scene(); }

    Camera& AddCamera() {
        GameObject& go = scene().CreateGameObject("Main Camera");
        // The tag makes this camera the preferred one when a scene has several.
        go.SetTag("MainCamera");
        go.transform().SetPosition({0, 0, -10});
        auto& camera = go.AddComponent<Camera>();
        camera.clearColor = kClear;
        camera.fieldOfView = 60;
        return camera;
    }

    // Mesh and material are shared pointers, so many objects can use the same ones. That sharing
    // is what the draw call test depends on.
    GameObject& AddMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                        glm::vec3 at) {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().SetPosition(at);
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.SetMaterial(std::move(material));
        return go;
    }

    // The size is the full edge length: the default 2 puts the front face of a box at the origin
    // at z = -1, where many tests place their probe.
    GameObject& AddBox(glm::vec3 at, std::shared_ptr<Material> material, float size = 2.0f) {
        return AddMesh("Box", MeshFactory::Box(glm::vec3(size)), std::move(material), at);
    }

    Transform& AddCanvas() {
        GameObject& go = scene().CreateGameObject("Canvas");
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>();
        return go.transform();
    }

    // An element whose bottom-left corner is `at` (pixels from the screen's bottom-left).
    RectTransform& AddRect(Transform& parent, const char* name, glm::vec2 at, glm::vec2 size) {
        GameObject& go = scene().CreateGameObject(name, &parent);
        auto& rt = go.AddComponent<RectTransform>();
        // With both anchors and the pivot in the bottom-left corner, the size delta is the plain
        // size and the anchored position is the offset from the parent's bottom-left corner. Under
        // a nested parent, `at` therefore counts from that parent and not from the screen.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return rt;
    }

    Image& AddImage(Transform& parent, const char* name, glm::vec2 at, glm::vec2 size, Color color) {
        // The white sprite is tinted by the image's colour, so the rect shows up as a flat block
        // of that colour.
        auto& image = AddRect(parent, name, at, size).gameObject().AddComponent<Image>(SpriteRef("white"));
        image.color = color;
        return image;
    }

    // Draws the scene as it is now without stepping the world. Changes that take effect during a
    // step need a Step() first, while a moved transform or an altered material can be drawn
    // directly.
    PixelImage Render() {
        ctx_->BeginFrame();
        renderer_.Draw(scene(), ctx_->width(), ctx_->height());
        return test::FinishFrame(*ctx_);
    }

    // The pixel under a screen point given bottom-left up, as the UI and cameras count.
    static Rgba ScreenPixel(const PixelImage& image, float x, float y) {
        // Image rows count from the top, so y = 0 maps to the last row, height - 1.
        const int px = static_cast<int>(x), py = image.height - 1 - static_cast<int>(y);
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) {
            // Marks the test as failed but lets it continue, so the returned value only has to be
            // harmless and is not an error code that callers check.
            ADD_FAILURE() << "probe " << x << ", " << y << " is off the screen";
            return {-1, -1, -1, -1};
        }
        return PixelAt(image, px, py);
    }

    // Reads whatever is visible at the projected point. Depth is not compared, so the point should
    // lie on the surface facing the camera, as with z = -1 for a default box.
    Rgba WorldPixel(const PixelImage& image, const Camera& camera, glm::vec3 world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world);
        return ScreenPixel(image, s.x, s.y);
    }

    TestWorld world_;
    GlContext* ctx_ = nullptr;
    SceneRenderer renderer_;
};

// One scene with every kind of drawable and widget, checked where a person would look.
TEST_F(SceneRendererTest, FixtureSceneShowsEachPartWhereItIs) {
    Camera& camera = AddCamera();
    GameObject& sun = scene().CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>().intensity = 0.8f;
    GameObject& lamp = scene().CreateGameObject("Lamp");
    lamp.transform().SetPosition({0, 5, 0});
    // A 90 degree pitch turns the forward axis from +z to straight down, so the lamp lights the
    // scene from above.
    lamp.transform().SetEulerAngles({90, 0, 0});
    auto& spot = lamp.AddComponent<Light>();
    spot.type = Light::Type::Spot;
    spot.range = 12;

    AddBox({0, 0, 0}, Unlit(kRed));
    AddMesh("Ball", MeshFactory::Sphere(0.8f), std::make_shared<Material>("lit", Color{0.9f, 0.9f, 0.9f, 1}),
            {-2.5f, -2, 0});
    GameObject& sparks = scene().CreateGameObject("Sparks");
    sparks.transform().SetPosition({4, -3, 0});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.startSpeed = 0.5f;
    ps.rateOverTime = 60;
    GameObject& orb = scene().CreateGameObject("Orb");
    auto& trail = orb.AddComponent<TrailRenderer>();
    // A lifetime this long keeps the early samples alive, so the trail still exists when the frame
    // is drawn.
    trail.time = 10;
    GameObject& liner = scene().CreateGameObject("Line");
    auto& line = liner.AddComponent<LineRenderer>();
    const glm::vec3 linePoints[] = {{-5, -4, 0}, {5, -4, 0}};
    line.SetPositions(linePoints);
    line.startWidth = line.endWidth = 0.3f;
    line.startColor = line.endColor = kGreen;

    Transform& canvas = AddCanvas();
    AddImage(canvas, "Panel", {20, 20}, {200, 100}, Color{0.05f, 0.05f, 0.05f, 1});
    Image& buttonImage = AddImage(canvas, "Button", {300, 20}, {200, 100}, Color{1, 0.5f, 0, 1});
    buttonImage.gameObject().AddComponent<Button>();
    // The label covers the same rect as the panel, so its centred text crosses the middle row at y
    // = 20 + 100 / 2 = 70, which is the row scanned below.
    RectTransform& label = AddRect(canvas, "Label", {20, 20}, {200, 100});
    auto& text = label.gameObject().AddComponent<Text>("HELLO");
    text.fontSize = 40;
    text.bold = true;
    text.alignment = TextAnchor::MiddleCenter;
    // Slider: a black bar at (20, 800) 400 wide whose fill is green up to the value.
    Image& bar = AddImage(canvas, "Slider", {20, 800}, {400, 40}, Color{0, 0, 0, 1});
    RectTransform& fillArea = AddRect(bar.transform(), "FillArea", {0, 0}, {0, 0});
    // Stretching makes the fill area follow the bar's rect, replacing the zero size it was created
    // with.
    fillArea.Stretch();
    Image& fill = AddImage(fillArea.transform(), "Fill", {0, 0}, {0, 0}, kGreen);
    auto& slider = bar.gameObject().AddComponent<Slider>();
    slider.SetFillRect(fill.rectTransform());
    // The fill has no size of its own, so the width seen on screen has to come from the slider's
    // value.
    fill.rectTransform()->SetSizeDelta({0, 0});
    // A quarter of the 400 pixel bar is 100 pixels, so green should run from x = 20 to 120. The
    // probes at x = 60 and x = 300 fall on either side of that edge.
    slider.SetValue(0.25f);
    // Scroll view: a 200 x 200 viewport at (300, 600) whose content is a 600 tall magenta column.
    Image& view = AddImage(canvas, "Viewport", {300, 600}, {200, 200}, Color{0.2f, 0.2f, 0.2f, 1});
    // The content starts 400 below the viewport's bottom edge, so it spans y = 200 to 800 on the
    // screen and its top meets the viewport's top at 600 + 200 = 800.
    RectTransform& content = AddRect(view.transform(), "Content", {0, -400}, {200, 600});
    AddImage(content.transform(), "Column", {20, 0}, {160, 600}, Color{1, 0, 1, 1});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(view.rectTransform());
    scene().CreateGameObject("EventSystem").AddComponent<EventSystem>();

    // The trail and the particles build up over time, so the world is stepped several times and
    // the orb is moved before each step to leave a path behind it.
    for (int frame = 0; frame < 20; ++frame) {
        orb.transform().SetPosition({-3.0f + 0.3f * frame, 3, 0});
        world_.Step();
    }
    const PixelImage image = Render();

    // The 3D scene: the box in the middle, the clear colour in an empty corner.
    const Rgba box = WorldPixel(image, camera, {0, 0, -1});
    EXPECT_TRUE(Near(box, kRed)) << Describe(box);
    const Rgba empty = ScreenPixel(image, 520, 500);
    EXPECT_TRUE(Near(empty, kClear)) << Describe(empty);
    // The line runs along y = -4 from x = -5 to 5, so x = 1 is well inside its ends.
    const Rgba lineMid = WorldPixel(image, camera, {1, -4, 0});
    EXPECT_TRUE(Near(lineMid, kGreen, 40)) << Describe(lineMid);
    EXPECT_GT(renderer_.drawList().particles().size(), 5u);
    ASSERT_EQ(renderer_.drawList().ribbons().size(), 2u);  // the trail and the line

    // The interface on top.
    const Rgba button = ScreenPixel(image, 400, 30);
    EXPECT_TRUE(Near(button, {1, 0.5f, 0, 1})) << Describe(button);
    int bright = 0;
    // The panel's red is about 12 of 255, so a value above 200 on this row belongs to a glyph.
    for (int x = 40; x < 200; ++x)
        if (ScreenPixel(image, static_cast<float>(x), 70).r > 200) ++bright;
    EXPECT_GT(bright, 20) << "the label's glyphs cross the middle of the panel";
    EXPECT_TRUE(Near(ScreenPixel(image, 30, 70), {0.05f, 0.05f, 0.05f, 1})) << "left of the text is the panel";
    EXPECT_TRUE(Near(ScreenPixel(image, 60, 820), kGreen)) << "a quarter of the slider is filled";
    EXPECT_TRUE(Near(ScreenPixel(image, 300, 820), {0, 0, 0, 1})) << "the rest of the bar is empty";
    EXPECT_TRUE(Near(ScreenPixel(image, 400, 700), {1, 0, 1, 1})) << "the column shows inside the viewport";
    // The column would cover this point, 20 pixels below the viewport, if the scroll view did not
    // clip its content.
    EXPECT_TRUE(Near(ScreenPixel(image, 400, 580), kClear)) << Describe(ScreenPixel(image, 400, 580));
    EXPECT_GT(renderer_.stats().ui.drawCalls, 0);
    // The total is the sum of the 3D and interface passes, so work counted in one of them must not
    // be missing or counted twice here.
    EXPECT_EQ(renderer_.stats().drawCalls(), renderer_.stats().world.drawCalls + renderer_.stats().ui.drawCalls);
}

TEST_F(SceneRendererTest, ThreeHundredObjectsSharingMeshesTakeFewDrawCalls) {
    // The camera is moved back to z = -40 so that the grid, 20 columns wide and 15 rows high, fits
    // into view.
    AddCamera().transform().SetPosition({0, 0, -40});
    std::shared_ptr<Mesh> meshes[] = {MeshFactory::Box(glm::vec3(0.5f)), MeshFactory::Sphere(0.3f),
                                      MeshFactory::Cylinder(0.3f, 0.6f)};
    std::shared_ptr<Material> materials[] = {
        Unlit(kRed), Unlit(kBlue), std::make_shared<Material>("lit"),
        std::make_shared<Material>("glass", Color{1, 1, 1, 0.5f}, Shading::Transparent)};
    // The mesh changes with each object and the material after every third, giving 3 * 4 = 12
    // pairs with 25 objects each. A quarter of the objects, 75, are transparent.
    for (int i = 0; i < 300; ++i) {
        GameObject& go =
            AddMesh("Thing", meshes[i % 3], materials[(i / 3) % 4], {(i % 20) - 10.0f, (i / 20) - 7.0f, 0});
        // Every tenth object casts a blob shadow, 30 in total. The instance count expected below
        // is still 300, so shadows are not part of it.
        go.GetComponent<MeshRenderer>()->blobShadow = i % 10 == 0;
    }
    world_.Step();
    Render();

    EXPECT_EQ(renderer_.drawList().items().size(), 300u);
    EXPECT_EQ(renderer_.stats().world.instances, 300);
    // An upper bound and not an exact count, because transparent objects have to be drawn in depth
    // order, which can split up groups that would otherwise share a call.
    EXPECT_LT(renderer_.stats().drawCalls(), 100);
}

TEST_F(SceneRendererTest, MaterialSwapShowsOnTheNextFrame) {
    Camera& camera = AddCamera();
    GameObject& box = AddBox({0, 0, 0}, Unlit(kRed));
    // The red frame is checked first, so that the blue one afterwards proves a change and not
    // merely the initial state.
    world_.Step();
    EXPECT_TRUE(Near(WorldPixel(Render(), camera, {0, 0, -1}), kRed));

    box.GetComponent<MeshRenderer>()->SetMaterial(Unlit(kBlue));
    world_.Step();
    const Rgba after = WorldPixel(Render(), camera, {0, 0, -1});
    EXPECT_TRUE(Near(after, kBlue)) << Describe(after);
}

// Each way of hiding an object keeps it out of the frame, and undoing it brings it back.
TEST_F(SceneRendererTest, HiddenObjectsAreNotDrawn) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; both objects are
        // passed in, and each case uses the one it needs.
        void (*hide)(GameObject& box, GameObject& parent, bool hidden);
    };
    const Case cases[] = {
        {"inactive object", [](GameObject& b, GameObject&, bool h) { b.SetActive(!h); }},
        {"inactive parent", [](GameObject&, GameObject& p, bool h) { p.SetActive(!h); }},
        {"disabled renderer",
         [](GameObject& b, GameObject&, bool h) { b.GetComponent<MeshRenderer>()->SetEnabled(!h); }},
        {"no mesh",
         [](GameObject& b, GameObject&, bool h) {
             // Undoing this case assigns a newly built box of the same size, so the probe still
             // meets a front face at z = -1.
             b.GetComponent<MeshRenderer>()->mesh = h ? nullptr : MeshFactory::Box(glm::vec3(2));
         }},
    };
    Camera& camera = AddCamera();
    GameObject& parent = scene().CreateGameObject("Parent");
    GameObject& box = AddBox({0, 0, 0}, Unlit(kRed));
    box.transform().SetParent(&parent.transform());
    for (const Case& c : cases) {
        // Each case is undone before the next one begins. A case that left the box hidden would
        // make the following ones pass for the wrong reason.
        c.hide(box, parent, true);
        world_.Step();
        const Rgba hidden = WorldPixel(Render(), camera, {0, 0, -1});
        EXPECT_TRUE(Near(hidden, kClear)) << c.what << ": " << Describe(hidden);
        // An empty item list shows that the object was left out when the scene was collected, and
        // not just drawn somewhere out of sight.
        EXPECT_TRUE(renderer_.drawList().items().empty()) << c.what;
        c.hide(box, parent, false);
        world_.Step();
        EXPECT_TRUE(Near(WorldPixel(Render(), camera, {0, 0, -1}), kRed)) << c.what << " undone";
    }
}

// A pooled copy waits inactive; the scene's later frames upload its mesh ahead of the frame
// that shows it, and the drawing done ahead of need never reaches the picture or the counters.
TEST_F(SceneRendererTest, InactiveObjectsAreMadeReadyAfterTheFirstFrameWithoutShowing) {
    const Camera& camera = AddCamera();
    AddBox({-3, 0, 0}, Unlit(kRed));
    // The test keeps its own pointer to the mesh so that it can watch the vertex array id: zero
    // means nothing has been uploaded yet.
    auto pooledMesh = MeshFactory::Sphere(1.0f);
    GameObject& pooled = AddMesh("Pooled", pooledMesh, Unlit(kGreen), {3, 0, 0});
    pooled.SetActive(false);

    world_.Step();
    const PixelImage first = Render();
    EXPECT_EQ(pooledMesh->vao(), 0u) << "the scene's first frame draws only what it shows";
    const int firstDrawCalls = renderer_.stats().drawCalls();
    // Several frames give the renderer time to prepare the hidden mesh. In each of them the draw
    // call count and a sparse grid of pixels, every seventh in both directions, must equal the
    // first frame's.
    for (int frame = 0; frame < 3; ++frame) {
        world_.Step();
        const PixelImage later = Render();
        EXPECT_EQ(renderer_.stats().drawCalls(), firstDrawCalls);
        for (int y = 0; y < later.height; y += 7)
            for (int x = 0; x < later.width; x += 7)
                ASSERT_EQ(Describe(PixelAt(later, x, y)), Describe(PixelAt(first, x, y))) << "at " << x << ", " << y;
    }
    EXPECT_NE(pooledMesh->vao(), 0u) << "uploaded before it is first shown";
    // The first frame shows the clear colour where the sphere will be, so the green at the end can
    // only come from activating it.
    EXPECT_TRUE(Near(WorldPixel(first, camera, {3, 0, 0}), kClear));

    pooled.SetActive(true);
    world_.Step();
    EXPECT_TRUE(Near(WorldPixel(Render(), camera, {3, 0, 0}), kGreen));
}

TEST_F(SceneRendererTest, RectMaskClipsWhatIsBelowIt) {
    AddCamera();
    Transform& canvas = AddCanvas();
    // The viewport covers 100 to 300 on both axes. Its child starts at 100 - 100 = 0 and is 400
    // wide and high, so it covers 0 to 400.
    Image& view = AddImage(canvas, "Viewport", {100, 100}, {200, 200}, Color{0.2f, 0.2f, 0.2f, 1});
    // A child four times the viewport's size around it.
    AddImage(view.transform(), "Big", {-100, -100}, {400, 400}, kRed);
    world_.Step();
    PixelImage unmasked = Render();
    EXPECT_TRUE(Near(ScreenPixel(unmasked, 50, 50), kRed)) << "without a mask the child spills out";

    // The mask is added to the scene already drawn without one, so the two frames differ by the
    // mask alone.
    view.gameObject().AddComponent<RectMask>();
    world_.Step();
    PixelImage masked = Render();
    EXPECT_TRUE(Near(ScreenPixel(masked, 200, 200), kRed));
    // These points all lie within the child's 0 to 400 and outside the viewport's 100 to 300, on
    // each side and at a corner. The one at x = 90 is just 10 pixels past the left edge.
    for (glm::vec2 outside : {glm::vec2(50, 50), glm::vec2(350, 200), glm::vec2(200, 350), glm::vec2(90, 200)})
        EXPECT_TRUE(Near(ScreenPixel(masked, outside.x, outside.y), kClear))
            << outside.x << ", " << outside.y << ": " << Describe(ScreenPixel(masked, outside.x, outside.y));
}

TEST_F(SceneRendererTest, WithoutACameraTheFrameIsBlackUnderTheInterface) {
    AddBox({0, 0, 0}, Unlit(kRed));
    Transform& canvas = AddCanvas();
    AddImage(canvas, "Badge", {100, 100}, {100, 100}, kGreen);
    world_.Step();
    const PixelImage image = Render();
    // The box sits at the origin, but without a camera it is not collected. The centre is
    // therefore plain black, not red and not the fixture's clear colour.
    EXPECT_TRUE(Near(ScreenPixel(image, image.width / 2.0f, image.height / 2.0f), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(ScreenPixel(image, 150, 150), kGreen));
    EXPECT_TRUE(renderer_.drawList().items().empty());
}

TEST_F(SceneRendererTest, TheMainCameraDrawsElseTheFirstEnabledOne) {
    GameObject& other = scene().CreateGameObject("Other");
    other.transform().SetPosition({0, 0, -20});
    auto& untagged = other.AddComponent<Camera>();
    untagged.clearColor = kGreen;
    // The untagged camera exists first, so choosing by order of creation would give green and z =
    // -20. The tag has to win for the check below to pass.
    Camera& main = AddCamera();  // enabled later, but tagged "MainCamera"
    world_.Step();
    EXPECT_TRUE(Near(ScreenPixel(Render(), 5, 5), kClear));
    EXPECT_FLOAT_EQ(renderer_.drawList().camera.position.z, -10.0f);

    // Once the tagged camera is disabled, the remaining enabled one takes over, with its own clear
    // colour and position.
    main.SetEnabled(false);
    world_.Step();
    EXPECT_TRUE(Near(ScreenPixel(Render(), 5, 5), kGreen));
    EXPECT_FLOAT_EQ(renderer_.drawList().camera.position.z, -20.0f);
}

TEST_F(SceneRendererTest, LightsAndSettingsFeedTheFrame) {
    AddCamera();
    GameObject& sun = scene().CreateGameObject("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});  // straight down
    auto& light = sun.AddComponent<Light>();
    light.intensity = 0.7f;
    GameObject& lamp = scene().CreateGameObject("Lamp");
    lamp.transform().SetPosition({1, 4, 2});
    auto& spot = lamp.AddComponent<Light>();
    spot.type = Light::Type::Spot;
    spot.spotAngle = 40;
    auto& settings = scene().CreateGameObject("Settings").AddComponent<RenderSettings>();
    settings.ambientLight = Color{0.1f, 0.2f, 0.3f, 1};
    settings.fog = true;
    settings.fogStartDistance = 3;
    world_.Step();
    Render();
    // The values are read from the draw list and not from pixels, so a failure points at the step
    // that copies components into the list and not at the shading.
    const DrawList& list = renderer_.drawList();
    EXPECT_NEAR(list.light.direction.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(list.light.intensity, 0.7f);
    EXPECT_TRUE(list.spot.enabled);
    EXPECT_FLOAT_EQ(list.spot.position.y, 4.0f);
    EXPECT_FLOAT_EQ(list.spot.spotAngle, 40.0f);
    EXPECT_FLOAT_EQ(list.ambient.b, 0.3f);
    EXPECT_TRUE(list.fog.enabled);
    EXPECT_FLOAT_EQ(list.fog.start, 3.0f);

    // Three ways of switching something off are covered: a disabled light component, an inactive
    // object holding the spot, and a disabled settings component.
    light.SetEnabled(false);
    spot.gameObject().SetActive(false);
    settings.SetEnabled(false);
    world_.Step();
    Render();
    EXPECT_FLOAT_EQ(renderer_.drawList().light.intensity, 0.0f) << "no sun: no direct light";
    EXPECT_FALSE(renderer_.drawList().spot.enabled);
    EXPECT_FALSE(renderer_.drawList().fog.enabled);
}

// Height fog with a positive falloff rises toward the top: high objects vanish, low ones stay.
TEST_F(SceneRendererTest, HeightFogThickensTowardTheTop) {
    Camera& camera = AddCamera();
    AddBox({0, 3, 0}, Unlit(kRed), 1.5f);
    AddBox({0, -3, 0}, Unlit(kRed), 1.5f);
    auto& settings = scene().CreateGameObject("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogColor = kGreen;
    // The boxes are about 10 m from the camera, far short of 100, so distance fog adds nothing and
    // the difference between them comes from height.
    settings.fogStartDistance = 100;  // no distance fog
    settings.fogEndDistance = 200;
    settings.heightFogStart = 0;
    settings.heightFogFalloff = 2;
    world_.Step();
    const PixelImage image = Render();
    // The boxes are 1.5 m in size, so their front faces are at z = -0.75.
    const Rgba high = WorldPixel(image, camera, {0, 3, -0.75f});
    const Rgba low = WorldPixel(image, camera, {0, -3, -0.75f});
    EXPECT_TRUE(Near(high, kGreen)) << Describe(high);
    EXPECT_TRUE(Near(low, kRed)) << Describe(low);
}

TEST_F(SceneRendererTest, BlobShadowsLieOnTheGroundSizedByScale) {
    AddCamera();
    auto& settings = scene().CreateGameObject("Settings").AddComponent<RenderSettings>();
    // The ground is at y = -1, so boxes centred at y = 1 are 2 m above it, well within the fade
    // height of 10.
    settings.shadowGroundHeight = -1.0f;
    settings.shadowFadeHeight = 10.0f;
    GameObject& small = AddBox({2, 1, 3}, Unlit(kRed), 1.0f);
    GameObject& big = AddBox({-2, 1, 3}, Unlit(kRed), 1.0f);
    big.transform().SetLocalScale(glm::vec3(3));
    // This box does not ask for a shadow, so a count of two shows that shadows are drawn on
    // request and not by default.
    GameObject& none = AddBox({0, 1, 3}, Unlit(kRed), 1.0f);
    small.GetComponent<MeshRenderer>()->blobShadow = true;
    big.GetComponent<MeshRenderer>()->blobShadow = true;
    (void)none;
    world_.Step();
    Render();
    const auto& shadows = renderer_.drawList().shadows();
    ASSERT_EQ(shadows.size(), 2u);
    for (const BlobShadowItem& s : shadows) EXPECT_FLOAT_EQ(s.position.y, -1.0f);
    // The order of the shadows in the list is not assumed. The small box stands at x = 2 and the
    // big one at x = -2, so the sign of x tells them apart.
    const BlobShadowItem& a = shadows[0].position.x > 0 ? shadows[0] : shadows[1];
    const BlobShadowItem& b = shadows[0].position.x > 0 ? shadows[1] : shadows[0];
    EXPECT_FLOAT_EQ(a.position.z, 3.0f);
    // The two boxes have the same mesh size, and the big one is scaled by 3, so its shadow must be
    // three times as wide.
    EXPECT_NEAR(b.radius, a.radius * 3, 1e-4f);
    EXPECT_GT(a.opacity, 0.0f);

    // Higher above the ground the shadow fades; past the fade height it is gone.
    small.transform().SetPosition({2, 20, 3});
    // At y = 20 the small box is 20 - (-1) = 21 m above the ground, past the fade height of 10, so
    // only the big box's shadow is left.
    world_.Step();
    Render();
    EXPECT_EQ(renderer_.drawList().shadows().size(), 1u);
}

TEST_F(SceneRendererTest, LocalParticlesFollowTheirTransform) {
    AddCamera();
    GameObject& go = scene().CreateGameObject("Sparks");
    go.transform().SetPosition({50, 0, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.simulationSpace = ParticleSystem::SimulationSpace::Local;
    // With no speed and a small radius, the particles stay close to their local origin. In the
    // draw list they must appear near x = 50; if local positions were passed on unchanged, they
    // would be near 0.
    ps.startSpeed = 0;
    ps.shapeRadius = 0.1f;
    ps.rateOverTime = 100;
    world_.Step(10);
    Render();
    const auto& particles = renderer_.drawList().particles();
    ASSERT_FALSE(particles.empty());
    for (const ParticleItem& p : particles) EXPECT_NEAR(p.position.x, 50.0f, 0.5f);
}

TEST_F(SceneRendererTest, TrailRunsFromTheObjectBackAlongItsPath) {
    AddCamera();
    GameObject& go = scene().CreateGameObject("Orb");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.time = 10;
    trail.startWidth = 0.5f;
    trail.endWidth = 0.1f;
    // Ten steps leave ten samples at x = 0 to 9. The lifetime of 10 set above keeps the oldest one
    // alive.
    for (int i = 0; i < 10; ++i) {
        go.transform().SetPosition({static_cast<float>(i), 0, 0});
        world_.Step();
    }
    go.transform().SetPosition({9.5f, 0, 0});  // moved since the last sample
    Render();
    const DrawList& list = renderer_.drawList();
    ASSERT_EQ(list.ribbons().size(), 1u);
    const RibbonRange& r = list.ribbons()[0];
    // Ten samples plus the object's current position at x = 9.5 make 11 points.
    ASSERT_EQ(r.count, 11u);
    // Ribbons share one point array, and each range marks its part by first index and count. The
    // trail is stored from the oldest point to the newest, so the first is the tail and the last,
    // at first + count - 1, is the head.
    const RibbonPoint& tail = list.ribbonPoints()[r.first];
    const RibbonPoint& head = list.ribbonPoints()[r.first + r.count - 1];
    EXPECT_FLOAT_EQ(tail.position.x, 0.0f);
    EXPECT_FLOAT_EQ(head.position.x, 9.5f) << "the head is the object, not its last sample";
    // The start width belongs to the head, at the object, and the end width to the oldest point.
    EXPECT_FLOAT_EQ(head.width, 0.5f);
    EXPECT_FLOAT_EQ(tail.width, 0.1f);
}

// A textured line: two-colour stripes, u along the length. Stretch lays one texture over the whole
// line; Tile repeats it every width; the offset slides the pattern along.
TEST_F(SceneRendererTest, LineTextureRunsAlongTheLineAndScrolls) {
    Camera& camera = AddCamera();
    GameObject& go = scene().CreateGameObject("Guide");
    go.transform().SetPosition({0, 1, 0});
    auto& line = go.AddComponent<LineRenderer>();
    line.useWorldSpace = false;  // points local to the object, one metre up
    const glm::vec3 points[] = {{-4, 0, 0}, {4, 0, 0}};
    line.SetPositions(points);
    line.startWidth = line.endWidth = 1.0f;
    auto material = std::make_shared<Material>("stripes");
    TextureDesc stripes;
    stripes.kind = TextureKind::Stripes;
    stripes.colorA = kRed;
    stripes.colorB = kBlue;
    stripes.count = 1;
    stripes.ratio = 0.5f;
    stripes.smooth = false;
    material->SetTexture(stripes);
    line.material = material;
    world_.Step();

    struct Case {
        LineRenderer::TextureMode mode;
        float offset;
        float x;  // world x of the probe
        Color expected;
    };
    // The line is 8 m long and starts at x = -4. Stretched, x = -2 has u = 2 / 8 = 0.25, in the
    // red half, and an offset of 0.5 takes it to 0.75, which is blue. Tiled at a width of 1 m, x =
    // -2.75 gives u = 1.25, whose fraction 0.25 is red, while x = -2.25 gives 1.75 and is blue.
    const Case cases[] = {
        {LineRenderer::TextureMode::Stretch, 0.0f, -2.0f, kRed},  // first half of u: colour A
        {LineRenderer::TextureMode::Stretch, 0.0f, 2.0f, kBlue},
        {LineRenderer::TextureMode::Stretch, 0.5f, -2.0f, kBlue},  // shifted by half: swapped
        {LineRenderer::TextureMode::Stretch, 0.5f, 2.0f, kRed},
        {LineRenderer::TextureMode::Tile, 0.0f, -2.75f, kRed},  // one period per metre
        {LineRenderer::TextureMode::Tile, 0.0f, -2.25f, kBlue},
        {LineRenderer::TextureMode::Tile, 0.0f, 2.25f, kRed},
        {LineRenderer::TextureMode::Tile, 0.0f, 2.75f, kBlue},
    };
    // The world is not stepped between cases, so the texture mode and the material's offset have
    // to be picked up when the frame is drawn.
    for (const Case& c : cases) {
        line.textureMode = c.mode;
        material->SetTextureOffset({c.offset, 0});
        const Rgba p = WorldPixel(Render(), camera, {c.x, 1, 0});
        EXPECT_TRUE(Near(p, c.expected, 40)) << (c.mode == LineRenderer::TextureMode::Tile ? "tile" : "stretch")
                                             << " offset " << c.offset << " at x " << c.x << ": " << Describe(p);
    }
    EXPECT_GE(renderer_.stats().world.drawCalls, 1);
}

TEST_F(SceneRendererTest, WorldTextSourceAddsTextAtItsPosition) {
    Camera& camera = AddCamera();
    // The callback runs while the renderer fills its draw list and adds text to it directly,
    // without a game object for that text.
    renderer_.SetWorldTextSource([](Scene&, DrawList& list) {
        TextStyle style;
        style.size = 3.0f;  // metres
        style.color = kGreen;
        list.AddWorldText({0, 0, 0}, "88", style);
    });
    world_.Step();
    const PixelImage image = Render();
    ASSERT_EQ(renderer_.drawList().texts().size(), 1u);
    int green = 0;
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    // Scans a 121 pixel wide strip through the projected centre and counts greenish pixels. The
    // exact glyph shapes do not matter, and the wider tolerance of 60 also accepts softened edges.
    for (int dx = -60; dx <= 60; ++dx)
        if (Near(ScreenPixel(image, centre.x + static_cast<float>(dx), centre.y), kGreen, 60)) ++green;
    EXPECT_GT(green, 10);
}

TEST_F(SceneRendererTest, DamageNumbersShowAsWorldTextUntilTheyExpire) {
    Camera& camera = AddCamera();
    // No text source is set on the renderer here: damage numbers reach the draw list without one.
    DamageNumbers::Spawn({0, 0, 0}, 88, "88", kGreen);
    world_.Step();
    const PixelImage image = Render();
    const auto& texts = renderer_.drawList().texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(renderer_.drawList().TextOf(texts[0]), "88");
    EXPECT_GT(texts[0].position.y, 0.0f) << "it has started to rise";
    int green = 0;
    // The number has already moved, so the strip is placed around the position stored in the draw
    // list and not around the spawn point.
    const glm::vec3 at = camera.WorldToScreenPoint(texts[0].position);
    for (int dx = -40; dx <= 40; ++dx)
        if (Near(ScreenPixel(image, at.x + static_cast<float>(dx), at.y), kGreen, 60)) ++green;
    EXPECT_GT(green, 5);

    // After another 1.5 seconds the number has expired, and the next frame must no longer contain
    // its text.
    world_.StepSeconds(1.5f);
    Render();
    EXPECT_TRUE(renderer_.drawList().texts().empty());
}

}  // namespace
}  // namespace engine
