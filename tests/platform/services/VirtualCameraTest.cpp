/*
 * Drives VirtualCamera shots through a CameraBrain and checks where the real camera ends up. Shots
 * are configured first, a world step lets the brain apply them, and the camera's transform is read
 * afterwards. Covered are follow offsets, aiming, damping over time and the lookup of noise on the
 * shot's object.
 */
#include "platform/services/VirtualCamera.h"

#include <gtest/gtest.h>

#include "CameraRigTest.h"
#include "platform/core/QuaternionMath.h"
#include "platform/services/CameraNoise.h"

namespace {

using rigtest::CameraRigTest;
using rigtest::ExpectNear;
using namespace engine;

class VirtualCameraTest : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        player = &world.scene().CreateGameObject("player").transform();
        player->SetPosition({1, 0, 2});
        player->SetEulerAngles({0, 90, 0});
    }
    Transform* player = nullptr;
};

TEST_F(VirtualCameraTest, FollowOffsetInWorldOrTargetAxes) {
    struct Case {
        bool inFollowSpace;
        glm::vec3 expected;
    };
    // The player faces +x, so its "behind and above" (0, 2, -5) is (-5, 2, 0) in world axes.
    const Case cases[] = {{false, {1, 2, -3}}, {true, {-4, 2, 2}}};
    for (const Case& c : cases) {
        // Each case gets its own world, so the fixture's camera and player take no part and no
        // earlier shot can influence the result. Adding the offset to the target at (1, 0, 2)
        // gives (1, 2, -3) in world axes and (-4, 2, 2) in follow space.
        TestWorld local;
        auto& brainObject = local.scene().CreateGameObject("Main Camera");
        auto& localBrain = brainObject.AddComponent<CameraBrain>();
        auto& target = local.scene().CreateGameObject("player").transform();
        target.SetPosition({1, 0, 2});
        target.SetEulerAngles({0, 90, 0});
        auto& shot = local.scene().CreateGameObject("shot").AddComponent<VirtualCamera>();
        shot.follow = &target;
        shot.followOffset = {0, 2, -5};
        shot.offsetInFollowSpace = c.inFollowSpace;
        local.Step();
        ExpectNear(brainObject.transform().position(), c.expected);
        EXPECT_EQ(localBrain.activeVirtualCamera(), &shot);

        target.SetPosition({3, 0, 2});  // the shot keeps its offset as the target moves
        local.Step();
        ExpectNear(brainObject.transform().position(), c.expected + glm::vec3(2, 0, 0));
    }
}

TEST_F(VirtualCameraTest, LooksAtTheTargetPointOrHoldsAFixedRotation) {
    auto& shot = AddShot("shot", {0, 5, -5}, {0, 0, 0});
    shot.lookAt = player;
    shot.lookAtOffset = {0, 1, 0};
    world.Step();
    // The aim point is the player's (1, 0, 2) plus the offset (0, 1, 0), seen from the shot at (0,
    // 5, -5).
    const glm::vec3 wanted = glm::normalize(glm::vec3(1, 1, 2) - glm::vec3(0, 5, -5));
    ExpectNear(camera->forward(), wanted);

    // The look target is cleared before the fixed rotation is switched on, so this does not settle
    // which would win if both were set.
    shot.lookAt.Reset();
    shot.useFixedRotation = true;
    shot.fixedEulerAngles = {30, 0, 0};
    world.Step();
    EXPECT_LT(QuaternionMath::Angle(camera->rotation(), QuaternionMath::Euler(30, 0, 0)), 0.01f);
}

// The gap left after t seconds is 0.01^(t / damping). With a jump of 10 and damping 1, half a
// second leaves 0.1 of it, so 9 is covered, and a full second leaves 0.01, so 9.9 is covered.
TEST_F(VirtualCameraTest, PositionDampingClosesMostOfAJumpInItsTime) {
    auto& shot = AddShot("shot", {0, 0, 0}, {0, 0, 0});
    shot.follow = player;
    shot.positionDamping = 1.0f;  // seconds to close 99%
    world.Step();
    ExpectNear(camera->position(), player->position());  // the first frame places the shot

    const glm::vec3 start = player->position();
    player->SetPosition(start + glm::vec3(0, 0, 10));
    world.Step();
    const float firstFrame = camera->position().z - start.z;
    EXPECT_GT(firstFrame, 0.0f);
    EXPECT_LT(firstFrame, 1.0f);
    // One frame has already run since the jump, so it is subtracted to make the total exactly half
    // a second.
    world.StepSeconds(0.5f - TestWorld::kFrameSeconds);
    EXPECT_NEAR(camera->position().z - start.z, 9.0f, 0.15f);  // half the time: 90% of the way
    world.StepSeconds(0.5f);
    EXPECT_NEAR(camera->position().z - start.z, 9.9f, 0.05f);
}

TEST_F(VirtualCameraTest, GetNoiseFindsTheNoiseOnTheShotObject) {
    auto& shot = AddShot("shot", {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(shot.GetNoise(), nullptr);
    // The noise is added after a lookup that found none, so a null result must not be remembered.
    auto& noise = shot.gameObject().AddComponent<CameraNoise>();
    EXPECT_EQ(shot.GetNoise(), &noise);
}

}  // namespace
