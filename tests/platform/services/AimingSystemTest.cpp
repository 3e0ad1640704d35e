/*
 * Places a target around a character body, steps the world and reads the pose weights that
 * AimingSystem writes to the animator as float parameters. The weights must blend neighbouring
 * poses, add up to one and follow the body's own frame instead of the world's. Further tests cover
 * a destroyed target, a missing animator and the reset done before the component is switched off.
 */
#include "platform/services/AimingSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"

namespace {

using engine::AimingSystem;
using engine::Animator;
using engine::Transform;

// A character body at the origin facing +z with an animator, and a target to aim at.
class AimingSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& character = world.scene().CreateGameObject("character");
        body = &character.transform();
        body->SetPosition({0, 1, 0});
        animator = &character.AddComponent<Animator>();
        aiming = &character.AddComponent<AimingSystem>();
        aiming->animator = animator;
        target = &world.scene().CreateGameObject("target").transform();
        aiming->target = target;
    }

    // Puts the target 10 m away in the direction (yaw, pitch), degrees, from the body.
    void PlaceTarget(float yaw, float pitch) {
        // Yaw turns from +z towards +x and pitch lifts towards +y. Yaw 30 with pitch 0 gives (0.5,
        // 0, 0.87), a unit vector, so the factor 10 below is the distance in metres.
        const float y = yaw * engine::Mathf::Deg2Rad, p = pitch * engine::Mathf::Deg2Rad;
        const glm::vec3 local{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
        target->SetPosition(body->TransformPoint(local * 10.0f));
    }

    engine::TestWorld world;
    Transform* body = nullptr;
    Transform* target = nullptr;
    Animator* animator = nullptr;
    AimingSystem* aiming = nullptr;
};

TEST_F(AimingSystemTest, BlendsTheNeighbouringPosesTowardsTheTarget) {
    struct Case {
        float yaw, pitch;
        float forward, left, right, up, down;
    };
    // Yaw 30 expects an even split between forward and right, and pitch 22.5 an even split between
    // forward and up. The cases share one world, so a weight left over from the case before would
    // also fail here.
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0, 0},           {30, 0, 0.5f, 0, 0.5f, 0, 0},
        {-60, 0, 0, 1, 0, 0, 0},         {150, 0, 0, 0, 1, 0, 0},  // behind on the right: the rightmost pose
        {0, 22.5f, 0.5f, 0, 0, 0.5f, 0}, {0, -80, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        PlaceTarget(c.yaw, c.pitch);
        world.Step();
        // Must list the weights in the order of aiming->poses, since one index walks both.
        const float expected[] = {c.forward, c.left, c.right, c.up, c.down};
        float total = 0.0f;
        for (std::size_t i = 0; i < aiming->poses.size(); ++i) {
            const std::string& parameter = aiming->poses[i].name;
            EXPECT_NEAR(animator->GetFloat(parameter), expected[i], 0.02f)
                << parameter << " at yaw " << c.yaw << " pitch " << c.pitch;
            total += animator->GetFloat(parameter);
        }
        EXPECT_NEAR(total, 1.0f, 1e-4f);
    }
}

TEST_F(AimingSystemTest, AimsInTheBodysFrameAndHoldsForwardWithoutATarget) {
    // Seen in world axes this target lies 90 degrees to the right of +z, so a system that ignored
    // the body's rotation would pick the right pose.
    body->SetEulerAngles({0, 90, 0});  // facing +x
    target->SetPosition({10, 1, 0});
    world.Step();
    EXPECT_NEAR(animator->GetFloat("Aim Forward"), 1.0f, 1e-4f);

    world.scene().Destroy(target->gameObject());
    world.Step(2);
    EXPECT_NEAR(animator->GetFloat("Aim Forward"), 1.0f, 1e-4f);
    EXPECT_NEAR(aiming->PoseWeight("Aim Right"), 0.0f, 1e-4f);
}

TEST_F(AimingSystemTest, ResetPosesZeroesEveryPoseFloatUnderItsParameterName) {
    aiming->poses[2].parameter = "AimRightWeight";  // a pose whose float has its own name
    PlaceTarget(40, 10);
    world.Step();
    ASSERT_GT(animator->GetFloat("AimRightWeight"), 0.1f);

    // Reset comes before disabling, and the step after it shows that the disabled component does
    // not write the weights again.
    aiming->ResetPoses();
    aiming->SetEnabled(false);  // as the movement code leaves fighting mode
    world.Step();
    for (const auto& pose : aiming->poses) {
        EXPECT_EQ(animator->GetFloat(pose.parameterName()), 0.0f) << pose.name;
        EXPECT_EQ(aiming->PoseWeight(pose.name), 0.0f) << pose.name;
    }
    // The float goes by its own name, so none may have been made under the pose's name.
    EXPECT_FALSE(animator->HasParameter("Aim Right"));
}

TEST_F(AimingSystemTest, MissingAnimatorIsReportedAndHarmless) {
    world.ExpectLog(engine::LogLevel::Warning, "has no animator");
    aiming->animator.Reset();
    PlaceTarget(30, 0);
    world.Step();
    // Weights are still worked out without an animator: yaw 30 gives half to the right pose, as in
    // the table above.
    EXPECT_NEAR(aiming->PoseWeight("Aim Right"), 0.5f, 0.02f);
    aiming->ResetPoses();
    EXPECT_TRUE(world.log().Contains("no animator", engine::LogLevel::Warning));
    EXPECT_EQ(aiming->PoseWeight("Aim Right"), 0.0f);
}

}  // namespace
