#include "platform/services/AimIK.h"

#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"

namespace {

using engine::AimIK;
using engine::QuaternionMath;
using engine::Transform;

// A torso with a gun held off the chest's axis (to the right and forward), as on the character:
// spine (root) -> chest -> gun. The gun's forward (+z) is the aim axis.
class AimIKTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scene = world.scene();
        spine = &scene.CreateGameObject("spine").transform();
        spine->SetPosition({0, 1, 0});
        chest = &scene.CreateGameObject("chest", spine).transform();
        chest->SetLocalPosition({0, 0.5f, 0});
        gun = &scene.CreateGameObject("gun", chest).transform();
        gun->SetLocalPosition({0.3f, 0.2f, 0.4f});
        target = &scene.CreateGameObject("target").transform();
        target->SetPosition({0, 1.7f, 5});

        auto& rig = scene.CreateGameObject("rig");
        aim = &rig.AddComponent<AimIK>();
        aim->target = target;
        aim->aimTransform = gun;
        aim->bones = {{spine, 1.0f}, {chest, 1.0f}};
    }

    float AngleFromRest(const Transform& bone) const {
        return QuaternionMath::Angle(bone.localRotation(), QuaternionMath::Identity());
    }

    engine::TestWorld world;
    Transform* spine = nullptr;
    Transform* chest = nullptr;
    Transform* gun = nullptr;
    Transform* target = nullptr;
    AimIK* aim = nullptr;
};

TEST_F(AimIKTest, PointsTheGunAtTargetsAllRoundAfterOneFrame) {
    const glm::vec3 targets[] = {{0, 1.7f, 5}, {3, 2, 3}, {-4, 1, 2}, {1, 4, 2}, {2, 0, 6}};
    for (glm::vec3 position : targets) {
        target->SetPosition(position);
        world.Step();
        EXPECT_LT(aim->AimError(), 2.0f) << "target " << position.x << "," << position.y << "," << position.z;
        EXPECT_GT(AngleFromRest(*spine), 0.0f);  // the turn is shared, not all on one bone
    }
}

TEST_F(AimIKTest, WeightBlendsFromTheRestPoseAndHoldsSteadyOverFrames) {
    target->SetPosition({4, 1.7f, 2});
    aim->weight = 1.0f;
    world.Step();
    const float fullTurn = AngleFromRest(*spine);
    ASSERT_GT(fullTurn, 10.0f);

    aim->weight = 0.5f;
    world.Step();
    const float halfTurn = AngleFromRest(*spine);
    EXPECT_NEAR(halfTurn, fullTurn * 0.5f, 1.0f);
    world.Step(30);  // a partial weight must not creep towards the target frame after frame
    EXPECT_NEAR(AngleFromRest(*spine), halfTurn, 1e-3f);

    aim->weight = 0.0f;
    world.Step();
    EXPECT_NEAR(AngleFromRest(*spine), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleFromRest(*chest), 0.0f, 1e-3f);
}

TEST_F(AimIKTest, DisabledSolverLeavesThePoseAndDisablingRestoresIt) {
    target->SetPosition({4, 1.7f, 2});
    aim->SetEnabled(false);
    world.Step(3);
    EXPECT_EQ(AngleFromRest(*spine), 0.0f);
    EXPECT_EQ(AngleFromRest(*chest), 0.0f);

    aim->SetEnabled(true);
    world.Step();
    ASSERT_LT(aim->AimError(), 2.0f);
    aim->SetEnabled(false);  // leaving fighting mode: the torso goes back to its own pose
    EXPECT_NEAR(AngleFromRest(*spine), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleFromRest(*chest), 0.0f, 1e-3f);
}

TEST_F(AimIKTest, DestroyedTargetOrBoneIsToleratedWithoutErrors) {
    target->SetPosition({4, 1.7f, 2});
    world.Step();
    world.scene().Destroy(target->gameObject());
    world.Step(2);
    EXPECT_NEAR(AngleFromRest(*spine), 0.0f, 1e-3f);  // no target: the chain rests
    EXPECT_EQ(aim->AimError(), 0.0f);

    auto& next = world.scene().CreateGameObject("next").transform();
    next.SetPosition({-3, 1.7f, 3});
    aim->target = &next;
    aim->bones.push_back({});  // an empty slot, as a deleted bone leaves in authored data
    world.Step();
    EXPECT_LT(aim->AimError(), 2.0f);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(AimIKTest, EachBoneStopsAtItsMaximumAngle) {
    target->SetPosition({0, 1.7f, -5});  // straight behind: needs a half turn
    aim->maxAnglePerBone = 30.0f;
    world.Step();
    EXPECT_LE(AngleFromRest(*spine), 30.01f);
    EXPECT_LE(AngleFromRest(*chest), 30.01f);
    EXPECT_GT(aim->AimError(), 100.0f);  // 60 degrees of reach cannot face backwards
}

TEST_F(AimIKTest, BoneWeightZeroKeepsThatBoneStill) {
    target->SetPosition({3, 2, 3});
    aim->bones[0].weight = 0.0f;
    world.Step();
    EXPECT_NEAR(AngleFromRest(*spine), 0.0f, 1e-4f);
    EXPECT_LT(aim->AimError(), 2.0f);  // the chest takes the whole turn
}

}  // namespace
