// Camera facing, the hand cursor and the forward runner: components that work on their own.

#include <gtest/gtest.h>

#include <cmath>

#include "character/FindCamera.h"
#include "character/HandController.h"
#include "character/MovementHandler.h"
#include "level/InGameUI.h"
#include "level/LevelTestScene.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {

TEST(FindCameraTest, FacesTheCameraWithItsYawHeldAtZero) {
    engine::TestWorld world;
    engine::Scene& scene = world.scene();
    scene.BeginBuild();
    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    // Nothing here assigns cameraMain: the component has to find this tagged object itself by the
    // first step.
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({3, 0, -10});
    engine::GameObject& caption = scene.CreateGameObject("Caption");
    auto& facing = caption.AddComponent<game::FindCamera>();
    scene.EndBuild();
    world.Step(1);
    EXPECT_EQ(facing.cameraMain.get(), &cameraObject);
    // Level with the camera: no pitch, and no yaw whatever the camera's x.
    glm::vec3 euler = caption.transform().eulerAngles();
    EXPECT_NEAR(euler.y, 0, 1e-3f);
    EXPECT_NEAR(std::fmod(euler.x + 360.f, 360.f), 0, 1e-3f);

    // Camera above and behind: looking at it pitches up by x, stored as -x with yaw 0.
    cameraObject.transform().SetPosition({3, 10, -10});
    world.Step(1);
    euler = caption.transform().eulerAngles();
    EXPECT_NEAR(euler.y, 0, 1e-3f);
    // The expected direction leaves out the camera's x of 3; with it the pitch would be about 43.8
    // degrees instead of 45, well outside the tolerance. The caption stores the negated pitch, so
    // the two angles cancel or add up to 360, which fmod folds to 0.
    const glm::vec3 look = engine::QuaternionMath::EulerAngles(engine::QuaternionMath::LookRotation({0, 10, -10}));
    EXPECT_NEAR(std::fmod(euler.x + look.x, 360.f), 0, 1e-2f);
}

TEST(HandControllerTest, FollowsThePointerAtZeroDepthAndHoldsWhilePressed) {
    engine::TestWorld world;
    engine::Scene& scene = world.scene();
    scene.BeginBuild();
    engine::GameObject& cameraObject = scene.CreateGameObject("UICamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({0, 0, -10});
    engine::GameObject& hand = scene.CreateGameObject("Hand");
    auto& animator = hand.AddComponent<engine::Animator>();
    auto& controller = hand.AddComponent<game::HandController>();
    controller._animator = &animator;
    controller.UICamera = &camera;
    // Sway is off but its settings are filled in, so the check after the drag shows the switch at
    // work and not a zero intensity.
    controller._swayActive = false;
    controller.intensity = 5;
    controller.smooth = 10;
    // A tilt set before the first frame gives the later comparison with origin_rotation a resting
    // pose that differs from identity.
    hand.transform().SetLocalRotation(engine::QuaternionMath::Euler(0, 0, 20));
    scene.EndBuild();
    world.Step(1);

    world.input().Press({100, 200});
    world.Step(1);
    EXPECT_TRUE(animator.GetBool("isHolding"));
    EXPECT_FLOAT_EQ(hand.transform().position().z, 0);
    // The x comes from converting the pointer at depth 0, while the hand's z is held at 0 although
    // the camera stands at -10.
    const glm::vec3 expected = camera.ScreenToWorldPoint({100, 200, 0});
    EXPECT_NEAR(hand.transform().position().x, expected.x, 1e-4f);
    world.input().Drag({100, 200}, {300, 400}, 10);
    world.Step(12);
    EXPECT_NEAR(engine::QuaternionMath::Angle(hand.transform().localRotation(), controller.origin_rotation), 0, 1e-3f)
        << "no sway while it is switched off";
    world.input().Release();
    world.Step(1);
    EXPECT_FALSE(animator.GetBool("isHolding"));
}

// A runner in the game's level scene: the game's level driver says when the level is on.
TEST(MovementHandlerTest, RunsForwardWhileTheLevelIsOnAndLeansAtMostFortyFiveDegrees) {
    leveltest::LevelTestScene level;
    engine::TestWorld& world = level.world;
    engine::Scene& scene = world.scene();
    scene.BeginBuild();
    engine::GameObject& runner = scene.CreateGameObject("Runner");
    // The runner carries the forward motion and this child the swerve and lean, which is why z is
    // read from one and x and yaw from the other.
    engine::GameObject& player = scene.CreateGameObject("Player", &runner.transform());
    auto& anim = player.AddComponent<engine::Animator>();
    auto& handler = runner.AddComponent<game::MovementHandler>();
    handler.player = &player;
    handler.speed = 6;
    handler.swerveRange = 2;
    handler.swerveSpeed = 1;
    handler.rotationSpeed = 1;  // snaps to the target yaw
    handler.anim = &anim;
    scene.EndBuild();
    world.Step(1);
    EXPECT_FLOAT_EQ(runner.transform().position().z, 0) << "not before the level starts";

    level.ui().StartLevel();
    world.Step(60);
    // 60 frames make one second, so a speed of 6 covers 6 units.
    EXPECT_NEAR(runner.transform().position().z, 6, 1e-3f);
    EXPECT_TRUE(anim.GetBool("isRunning"));

    // Half a pixel to the right: 100 x 0.5 = 50 degrees, clamped to 45.
    world.input().Press({270, 400});
    // The press needs a frame of its own: it fixes the point the next move is measured from, and
    // pressing and moving within one frame would leave no change to measure.
    world.Step(1);
    world.input().Move({270.5f, 400});
    world.Step(1);
    EXPECT_NEAR(player.transform().eulerAngles().y, 45, 1e-2f);
    const float screenWidth = engine::Input::screenSize().x;
    // A quarter of the screen width is worth one unit at a swerveSpeed of 1, so half a pixel
    // shifts the player by 2 / width.
    EXPECT_NEAR(player.transform().position().x, 0.5f / (screenWidth / 4), 1e-4f);
    world.input().Release();
    // With rotationSpeed at 1 the whole lean is undone within the single frame after the release.
    world.Step(1);
    EXPECT_NEAR(engine::QuaternionMath::Angle(player.transform().rotation(), engine::QuaternionMath::Identity()), 0,
                1e-3f);
}

}  // namespace
