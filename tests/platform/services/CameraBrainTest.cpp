#include "platform/services/CameraBrain.h"

#include <gtest/gtest.h>

#include "CameraRigTest.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Time.h"

namespace {

using rigtest::CameraRigTest;
using rigtest::ExpectNear;
using namespace engine;

float YawOf(const Transform& t) {
    const glm::vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// Two shots as on the level: the floor camera (live first) and the ride camera.
class CameraBrainTest : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        floorShot = &AddShot("floor", {0, 0, 0}, {0, 0, 0}, 10);
        rideShot = &AddShot("ride", {10, 0, 0}, {0, 90, 0}, 5);
        world.Step();
        ASSERT_EQ(brain->activeVirtualCamera(), floorShot);
    }
    VirtualCamera* floorShot = nullptr;
    VirtualCamera* rideShot = nullptr;
};

TEST_F(CameraBrainTest, FirstShotCutsInAndTheHighestPriorityIsLive) {
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(camera->position(), {0, 0, 0});

    // Equal priority: the shot enabled last wins (re-enabling the floor shot takes it back).
    rideShot->priority = 10;
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), rideShot);
    floorShot->SetEnabled(false);
    floorShot->SetEnabled(true);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), floorShot);
}

TEST_F(CameraBrainTest, PrioritySwitchBlendsWithEaseInOutAndEndsExactly) {
    rideShot->priority = 20;
    world.Step();  // the switch frame still shows the floor shot
    EXPECT_EQ(brain->activeVirtualCamera(), rideShot);
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(camera->position(), {0, 0, 0});

    world.Step(7);  // an eighth of a second: eased, well behind the linear 2.5 m
    const float quarter = camera->position().x;
    EXPECT_GT(quarter, 0.5f);
    EXPECT_LT(quarter, 2.2f);

    world.Step(8);  // half the blend time: midway in position and in rotation
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(camera->position(), {5, 0, 0}, 1e-2f);
    EXPECT_NEAR(YawOf(*camera), 45.0f, 0.5f);

    world.Step(15);  // the full 0.5 s
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(camera->position(), {10, 0, 0}, 1e-5f);
    EXPECT_LT(QuaternionMath::Angle(camera->rotation(), rideShot->transform().rotation()), 0.01f);
}

TEST_F(CameraBrainTest, SwitchingShotObjectsOffBlendsFromWhereTheCameraWas) {
    // The level switches cameras by activating one shot object and deactivating the other.
    rideShot->priority = 10;
    floorShot->gameObject().SetActive(false);
    world.Step(16);
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(camera->position(), {5, 0, 0}, 1e-2f);

    // Switching back mid-blend starts from the blended pose, not from either shot.
    floorShot->gameObject().SetActive(true);
    rideShot->gameObject().SetActive(false);
    world.Step();
    ExpectNear(camera->position(), {5, 0, 0}, 0.4f);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(camera->position(), {0, 0, 0}, 1e-5f);
}

TEST_F(CameraBrainTest, ZeroBlendTimeCutsAndNoShotLeavesTheCamera) {
    brain->defaultBlendSeconds = 0.0f;
    rideShot->priority = 20;
    world.Step();
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(camera->position(), {10, 0, 0});

    floorShot->gameObject().SetActive(false);
    rideShot->gameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    ExpectNear(camera->position(), {10, 0, 0});
}

TEST_F(CameraBrainTest, PausedGameHoldsTheBlend) {
    rideShot->priority = 20;
    world.Step(5);
    const glm::vec3 before = camera->position();
    Time::SetTimeScale(0.0f);
    world.Step(30);
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(camera->position(), before, 1e-5f);
    Time::SetTimeScale(1.0f);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(brain->isBlending());
}

}  // namespace
