/*
 * Checks the conversions between world, screen and canvas points against a real camera and canvas
 * held in a TestWorld. MakeRig builds the pair that the first two tests share; canvas points are
 * measured from the canvas centre, so a 1080 x 1920 canvas spans -540 to 540 across and -960 to
 * 960 up. The last test leaves the camera out to check the fallback result and its warnings.
 */
#include <gtest/gtest.h>

#include "helpers/VectorExtensions.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using Tavik::Helpers::VectorExtensions;

namespace {
struct Rig {
    Camera* cam;
    Canvas* canvas;
};

// A main camera at the origin looking down +z, and an overlay canvas scaled to 1080 x 1920
// reference units on a 540 x 960 screen.
Rig MakeRig(TestWorld& world) {
    // Half the reference size on both axes, so the aspect ratios match and the canvas comes out
    // 1080 units wide with no stretch to account for.
    world.app().input().screenSize = {540, 960};
    auto& camObject = world.scene().CreateGameObject("Main Camera");
    // The tag lets calls that pass no camera find this one as the main camera.
    camObject.SetTag("MainCamera");
    Camera& cam = camObject.AddComponent<Camera>();
    auto& canvasObject = world.scene().CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    return {&cam, &canvas};
}
}  // namespace

TEST(VectorCanvas, WorldPointsMapAroundTheCanvasCentreWhateverTheirDepth) {
    TestWorld world;
    Rig rig = MakeRig(world);
    ASSERT_NEAR(rig.canvas->size().x, 1080, 1e-3);
    for (float depth : {2.0f, 10.0f, 50.0f}) {
        glm::vec3 centre = VectorExtensions::WorldToCanvasPoint({0, 0, depth}, *rig.canvas);
        EXPECT_NEAR(centre.x, 0, 1e-3);
        EXPECT_NEAR(centre.y, 0, 1e-3);
        EXPECT_EQ(centre.z, 0);
    }
    // A point on the right edge of the view lands on the canvas's right edge.
    glm::vec3 rightEdge = rig.cam->ViewportToWorldPoint({1, 0.5f, 10});
    // Viewport x 1 is half a width right of the centre: (1 - 0.5) x 1080 = 540.
    EXPECT_NEAR(VectorExtensions::WorldToCanvasPoint(rightEdge, *rig.canvas, rig.cam).x, 540, 1e-2);
}

TEST(VectorCanvas, CanvasToWorldIsTheInverseAtTheGivenDepth) {
    TestWorld world;
    Rig rig = MakeRig(world);
    const glm::vec3 canvasPoint(200, -300, 0);
    glm::vec3 world3 = VectorExtensions::CanvasToWorldPoint(canvasPoint, 8, *rig.canvas, rig.cam);
    // Going back through the same camera and canvas must undo the first step; the tolerance allows
    // for the rounding of two projections.
    glm::vec3 back = VectorExtensions::WorldToCanvasPoint(world3, *rig.canvas, rig.cam);
    EXPECT_NEAR(back.x, 200, 1e-2);
    EXPECT_NEAR(back.y, -300, 1e-2);
    // Screen centre is the canvas centre.
    glm::vec3 mid = VectorExtensions::ScreenToCanvasPoint({270, 480, 0}, *rig.canvas);
    EXPECT_NEAR(mid.x, 0, 1e-3);
    EXPECT_NEAR(mid.y, 0, 1e-3);
}

TEST(VectorCanvas, NoCameraGivesOriginAndAWarning) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "without a camera");
    auto& canvasObject = world.scene().CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    EXPECT_EQ(VectorExtensions::WorldToCanvasPoint({1, 2, 3}, canvas), glm::vec3(0));
    EXPECT_TRUE(world.log().Contains("no main camera", LogLevel::Warning));
}
