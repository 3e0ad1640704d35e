/*
 * Verifies how RectTransform places UI elements: from anchors, pivot and offsets to pixels, and
 * back from a moved transform to an anchored position. The scene's canvas is 540 x 960 with one
 * unit per pixel, so canvas point (0, 0) is pixel (270, 480) and expected values can be worked out
 * by hand. Some tests read results straight after a setter, while others step the world first to
 * run the canvas's layout pass.
 */
#include <gtest/gtest.h>

#include <array>

#include "UiTestScene.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedScreen;  // pixels, in a 400 x 200 parent whose bottom-left is pixel (70, 380)
};

}  // namespace

TEST(RectTransform, ChildRectComesFromParentAnchorsPivotAndOffsets) {
    // The size is the span between the anchors plus sizeDelta, and the pivot point sits at the
    // anchor reference plus anchoredPosition. For "stretched inset 10" the span 400 x 200 plus
    // (-20, -20) gives 380 x 180, centred, so it starts at (80, 390). For the top-left case the
    // pivot lands on (70 + 5, 580 - 5) and the rect hangs 30 below it, so its bottom is at 545.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {230, 435, 100, 50}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {70, 380, 400, 200}},
        {"stretched inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {80, 390, 380, 180}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {40, 30}, {75, 545, 40, 30}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {40, 30}, {450, 365, 40, 30}},
        {"stretched horizontally along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 20}, {70, 560, 400, 20}},
        {"left half, pivot right", {0, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {70, 380, 200, 200}},
    };
    for (const auto& c : cases) {
        UiTestScene ui;
        RectTransform& parent = ui.Element("parent", {0, 0}, {400, 200});
        GameObject& go = ui.world.scene().CreateGameObject("child", &parent.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetPivot(c.pivot);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        // No world step runs before this read, so the setters must take effect without waiting for
        // a layout pass.
        const Rect got = rt.ScreenRect();
        EXPECT_NEAR(got.x, c.expectedScreen.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, c.expectedScreen.y, 1e-3f) << c.name;
        EXPECT_NEAR(got.width, c.expectedScreen.width, 1e-3f) << c.name;
        EXPECT_NEAR(got.height, c.expectedScreen.height, 1e-3f) << c.name;
    }
}

TEST(RectTransform, NestedStretchFollowsParentResizeAndKeepsAnchoredPosition) {
    UiTestScene ui;
    RectTransform& panel = ui.Element("panel", {0, 0}, {300, 300});
    RectTransform& fill = ui.Element("fill", {0, 0}, {0, 0}, &panel.transform());
    fill.Stretch(10, 10, 10, 10);
    RectTransform& badge = ui.Element("badge", {0, 0}, {20, 20}, &fill.transform());
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetAnchoredPosition({-5, -5});
    EXPECT_NEAR(fill.rect().width, 280, 1e-3f);
    EXPECT_NEAR(badge.ScreenRect().center().x, 270 + 140 - 5, 1e-3f);

    // Neither fill nor badge is touched and no step runs, yet both must reflect the new parent
    // size: 500 less two insets of 10 is 480, and the badge follows the corner.
    panel.SetSizeDelta({500, 300});
    EXPECT_NEAR(fill.rect().width, 480, 1e-3f);
    EXPECT_NEAR(badge.ScreenRect().center().x, 270 + 240 - 5, 1e-3f);  // still 5 px in from the corner
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(-5, -5));
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    UiTestScene ui;
    RectTransform& icon = ui.Element("icon", {0, 0}, {10, 10});
    icon.SetAnchors({0, 0}, {0, 0});  // bottom-left of the canvas: reference (-270, -480)
    icon.SetAnchoredPosition({30, 40});
    EXPECT_EQ(glm::vec2(icon.transform().localPosition()), glm::vec2(-240, -440));
    icon.transform().SetLocalPosition({0, 0, 0});  // canvas-centre points work as local positions
    // The anchored position is the local position minus the anchor reference: 0 - (-270) = 270 and
    // 0 - (-480) = 480.
    EXPECT_EQ(icon.anchoredPosition(), glm::vec2(270, 480));
    ui.world.Step();  // the canvas's layout pass keeps it there
    EXPECT_EQ(glm::vec2(icon.transform().localPosition()), glm::vec2(0, 0));
    EXPECT_NEAR(icon.ScreenRect().center().x, 270, 1e-3f);
}

TEST(RectTransform, APositionSetByHandStaysExactlyWhereItWasPut) {
    UiTestScene ui;
    RectTransform& icon = ui.Element("icon", {0, 0}, {10, 10});
    icon.SetAnchors({1, 1}, {1, 1});  // reference (270, 480): far from the point, so rounding would show
    icon.transform().SetLocalPosition({0.3f, 0.7f, 0});
    ui.world.Step();
    ui.Element("newcomer", {0, 0}, {10, 10});  // the tree changed: the next pass walks it all
    ui.world.Step(3);
    // The comparison is exact on purpose. Floats near 270 are about 0.00003 apart, so rebuilding
    // 0.3 as (0.3 - 270) + 270 would not return the same value; a layout pass must leave a
    // hand-set position alone.
    EXPECT_EQ(glm::vec2(icon.transform().localPosition()), glm::vec2(0.3f, 0.7f));
    EXPECT_NEAR(icon.anchoredPosition().x, 0.3f - 270.0f, 1e-3f);
}

TEST(RectTransform, TreeChangesAreLaidOutByTheNextFrame) {
    // The strip is stretched with a 20-unit inset on the left while it has no UI parent (so
    // nothing places it yet); each case then gives it one without calling a RectTransform
    // setter, and the canvas's next pass must place it: 10 units right of its parent's centre.
    struct Case {
        const char* name;
        // A plain function pointer accepts these lambdas because they capture nothing; whatever a
        // case needs has to come in as an argument.
        void (*change)(UiTestScene& ui, RectTransform& panel, Transform& strip);
    };
    const Case cases[] = {
        {"moved under the panel",
         [](UiTestScene&, RectTransform& panel, Transform& strip) { strip.SetParent(&panel.transform(), false); }},
        {"its parent object made a UI element after it",
         [](UiTestScene& ui, RectTransform& panel, Transform& strip) {
             GameObject& holder = ui.world.scene().CreateGameObject("holder", &panel.transform());
             strip.SetParent(&holder.transform(), false);
             // This step lays out the tree while the holder is not yet a UI element, so the strip
             // still has no UI parent. Adding the RectTransform afterwards must by itself make the
             // next pass visit the strip again.
             ui.world.Step();
             holder.AddComponent<RectTransform>().SetSizeDelta({200, 100});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        RectTransform& panel = ui.Element("panel", {0, 0}, {200, 100});
        GameObject& loose = ui.world.scene().CreateGameObject("strip");
        RectTransform& strip = loose.AddComponent<RectTransform>();
        strip.Stretch(20, 0, 0, 0);
        ui.world.Step();
        c.change(ui, panel, loose.transform());
        ui.world.Step();
        const Rect screen = strip.ScreenRect();
        // The 20-unit inset on the left leaves 180 of the parent's 200 units and moves the centre
        // right by half the inset, 10.
        EXPECT_NEAR(screen.center().x, 270 + 10, 1e-3f);
        EXPECT_NEAR(screen.center().y, 480, 1e-3f);
        EXPECT_NEAR(screen.width, 180, 1e-3f);
    }
}

TEST(RectTransform, ScaleAndCollapseAffectHits) {
    UiTestScene ui;
    RectTransform& box = ui.Element("box", {0, 0}, {100, 100});
    EXPECT_TRUE(box.ContainsScreenPoint(UiTestScene::Screen({45, 0})));
    // Half the width drops from 50 to 25, so a point 45 from the centre falls outside while one at
    // 20 stays inside. The hit test sees the new scale without a step.
    box.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(box.ContainsScreenPoint(UiTestScene::Screen({45, 0})));
    EXPECT_TRUE(box.ContainsScreenPoint(UiTestScene::Screen({20, 0})));
    // A zero scale cannot be inverted to bring the screen point into the box's own space, so even
    // the centre must count as a miss.
    box.transform().SetLocalScale({0, 0, 0});  // first frame of a pop-in
    EXPECT_FALSE(box.ContainsScreenPoint(UiTestScene::Screen({0, 0})));
}

TEST(RectTransform, CameraCanvasMapsCanvasUnitsToTheSamePixelsAsOverlay) {
    UiTestScene ui;
    GameObject& camObject = ui.world.scene().CreateGameObject("ui camera");
    // The camera is moved and turned away from the world axes, so the pixels match only if the
    // canvas is placed relative to the camera.
    camObject.transform().SetPosition({5, 2, -3});
    camObject.transform().SetEulerAngles({10, 40, 0});
    auto& cam = camObject.AddComponent<Camera>();
    ui.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    ui.canvas->worldCamera = &cam;
    ui.canvas->planeDistance = 20;
    RectTransform& box = ui.Element("box", {100, -50}, {40, 60});
    // The canvas needs this step to take up its place in front of the camera before any pixel is
    // read.
    ui.world.Step();
    const Rect r = box.ScreenRect();
    EXPECT_NEAR(r.center().x, 370, 1e-2f);
    EXPECT_NEAR(r.center().y, 430, 1e-2f);
    EXPECT_NEAR(r.width, 40, 1e-2f);
    // The box spans pixels x 350 to 390 and y 400 to 460 around (370, 430), so x 385 is inside and
    // x 395 is just past the right edge.
    EXPECT_TRUE(box.ContainsScreenPoint({385, 455}));
    EXPECT_FALSE(box.ContainsScreenPoint({395, 430}));
    // World positions of the canvas lie in front of the camera, at the plane distance.
    EXPECT_NEAR(cam.WorldToViewportPoint(box.transform().position()).z, 20, 1e-3f);
}
