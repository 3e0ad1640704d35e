/*
 * Checks how CanvasScaler turns a screen size and a reference resolution into one scale factor,
 * and how a Canvas uses that factor to size itself. The first two tests call the calculation
 * directly on a bare scaler; the last runs a full canvas in a world and changes the screen between
 * steps.
 */
#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {
struct ScaleCase {
    glm::vec2 screen;
    glm::vec2 reference;
    float match;
    float expected;
};
}  // namespace

TEST(CanvasScaler, ScaleFactorFollowsTheLogAverageOfWidthAndHeightRatios) {
    // The width and height ratios are blended as logarithms, with match 0 taking width and 1
    // taking height. For 1600x900 against 800x900 the ratios are 2 and 1, their log2 values 1 and
    // 0, and the midpoint 0.5 gives 2^0.5, where a plain average would give 1.5.
    const ScaleCase cases[] = {
        {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, {1080, 1920}, 0.5f, 0.5f},
        {{1080, 1920}, {2560, 1440}, 0.0f, 1080.0f / 2560.0f},  // width only
        {{1080, 1920}, {2560, 1440}, 1.0f, 1920.0f / 1440.0f},  // height only
        {{2000, 500}, {1000, 1000}, 0.5f, 1.0f},                // x2 and x0.5 cancel on a log scale
        {{1600, 900}, {800, 900}, 0.5f, std::sqrt(2.0f)},
        {{1080, 1920}, {1080, 1920}, 7.0f, 1.0f},  // match clamped to 1
    };
    CanvasScaler scaler;
    for (const auto& c : cases) {
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " ref " << c.reference.x << "x" << c.reference.y << " match "
            << c.match;
    }
}

TEST(CanvasScaler, EmptyReferenceGivesOneWithAWarning) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "must be above 0");
    CanvasScaler scaler;
    // One zero axis is enough to trigger the fallback to 1, which avoids dividing 540 by 0.
    scaler.referenceResolution = {0, 1440};
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({540, 960}), 1.0f);
    EXPECT_TRUE(world.log().Contains("reference resolution", LogLevel::Warning));
}

TEST(CanvasScaler, CanvasSizeIsScreenOverScaleAndFollowsScreenChanges) {
    TestWorld world;
    GameObject& go = world.scene().CreateGameObject("Canvas");
    auto& rt = go.AddComponent<RectTransform>();
    auto& scaler = go.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    auto& canvas = go.AddComponent<Canvas>();
    world.Step();
    EXPECT_NEAR(canvas.scaleFactor(), 0.5f, 1e-5f);
    EXPECT_NEAR(rt.rect().width, 1080, 1e-3f);
    EXPECT_NEAR(rt.rect().height, 1920, 1e-3f);
    // Doubling the screen from 540x960 raises the scale from 0.5 to 1, so the canvas stays 1080
    // units wide: 540 / 0.5, then 1080 / 1.
    world.app().input().screenSize = {1080, 1920};
    world.Step();
    EXPECT_NEAR(rt.rect().width, 1080, 1e-3f);
    EXPECT_NEAR(go.transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(go.transform().position().x, 540, 1e-3f);  // the root's centre is the screen's
}
