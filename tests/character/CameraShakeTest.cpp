#include <gtest/gtest.h>

#include "character/CameraShake.h"
#include "level/ComfortSettings.h"
#include "level/GameTime.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/services/CameraNoise.h"
#include "platform/services/VirtualCamera.h"

namespace {

using game::CameraShake;

struct ShakeScene {
    engine::TestWorld world;
    CameraShake* shake = nullptr;
    engine::CameraNoise* noise = nullptr;

    explicit ShakeScene(bool withNoise = true) {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        engine::GameObject& rig = scene.CreateGameObject("RideCamera");
        rig.AddComponent<engine::VirtualCamera>();
        if (withNoise) noise = &rig.AddComponent<engine::CameraNoise>();
        shake = &rig.AddComponent<CameraShake>();
        scene.EndBuild();
        world.Step(1);
    }
    float Gain() const { return noise->amplitudeGain; }
};

TEST(CameraShakeTest, AShakeStartsAtItsIntensityAndFadesLinearlyToZero) {
    ShakeScene s;
    EXPECT_EQ(CameraShake::Instance.get(), s.shake);
    s.shake->ShakeCamera(4, 0.5f);
    EXPECT_FLOAT_EQ(s.Gain(), 4);
    s.world.Step(15);  // 0.25 s
    EXPECT_NEAR(s.Gain(), 2, 0.01f);
    s.world.Step(14);  // 0.483 s: not over yet
    EXPECT_GT(s.Gain(), 0);
    s.world.Step(1);  // the first frame at 0.5 s
    EXPECT_FLOAT_EQ(s.Gain(), 0);
    // Idle afterwards: the gain is left as it was set.
    s.noise->amplitudeGain = 0.25f;
    s.world.Step(3);
    EXPECT_FLOAT_EQ(s.Gain(), 0.25f);
}

TEST(CameraShakeTest, ANewShakeReplacesTheRunningOne) {
    ShakeScene s;
    s.shake->ShakeCamera(4, 0.5f);
    s.world.Step(6);
    s.shake->ShakeCamera(1, 0.4f);
    EXPECT_FLOAT_EQ(s.Gain(), 1);
    s.world.Step(12);  // 0.2 s of the new 0.4 s shake
    EXPECT_NEAR(s.Gain(), 0.5f, 0.01f);
    s.world.Step(12);
    EXPECT_FLOAT_EQ(s.Gain(), 0);
}

TEST(CameraShakeTest, APausedGameHoldsTheShake) {
    ShakeScene s;
    s.shake->ShakeCamera(3, 0.4f);
    s.world.Step(6);
    const float held = s.Gain();
    game::GameTime::SetTimeScale(0);
    s.world.Step(60);
    EXPECT_FLOAT_EQ(s.Gain(), held);
    game::GameTime::SetTimeScale(1);
    s.world.Step(30);
    EXPECT_FLOAT_EQ(s.Gain(), 0);
}

// A shake started while its rig is off (the floor camera is live) fades with game time all the
// same: when the rig comes back 40 frames later the shake is over, not at its full gain.
TEST(CameraShakeTest, AShakeOnAnInactiveRigFadesAllTheSame) {
    ShakeScene s;
    s.shake->gameObject().SetActive(false);
    s.shake->ShakeCamera(4, 0.5f);
    s.world.Step(15);  // 0.25 s
    s.shake->gameObject().SetActive(true);
    EXPECT_NEAR(s.Gain(), 2, 0.1f);
    s.shake->gameObject().SetActive(false);
    s.world.Step(40);
    s.shake->gameObject().SetActive(true);
    s.world.Step(1);
    EXPECT_FLOAT_EQ(s.Gain(), 0);
}

TEST(CameraShakeTest, ReducedMotionShakesNothing) {
    ShakeScene s;
    s.noise->amplitudeGain = 0.2f;
    game::ComfortSettings::SetReducedMotion(true);
    s.shake->ShakeCamera(4, 0.5f);
    s.world.Step(5);
    EXPECT_FLOAT_EQ(s.Gain(), 0.2f);
}

TEST(CameraShakeTest, WithoutNoiseOnTheRigNothingStarts) {
    ShakeScene s(false);
    s.shake->ShakeCamera(4, 0.5f);
    EXPECT_FLOAT_EQ(s.shake->shakeTimer, 0);
    s.world.Step(3);
    EXPECT_FLOAT_EQ(s.shake->shakeTimer, 0);
}

}  // namespace
