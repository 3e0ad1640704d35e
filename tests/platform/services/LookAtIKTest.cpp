/*
 * Turns a two-bone neck and head rig toward a target and measures how far the head's forward axis
 * misses it. A test moves the target, steps the world so that LookAtIK runs, then reads the bone
 * rotations. The angles are compared with tolerances, not exact poses.
 */
#include "platform/services/LookAtIK.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/app/TestWorld.h"
#include "platform/core/Mathf.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"

namespace {

using engine::LookAtIK;
using engine::QuaternionMath;
using engine::Transform;

// Gives the miss in degrees. Rounding can push the dot product just past 1, where acos returns
// NaN, hence the clamp. The point must differ from the head's position, or normalize has no
// direction to give.
float LookError(const Transform& head, glm::vec3 point) {
    const glm::vec3 wanted = glm::normalize(point - head.position());
    return std::acos(engine::Mathf::Clamp(glm::dot(head.forward(), wanted), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

// neck (root) -> head, the head a little above and ahead of the neck.
class LookAtIKTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scene = world.scene();
        neck = &scene.CreateGameObject("neck").transform();
        neck->SetPosition({0, 1.5f, 0});
        head = &scene.CreateGameObject("head", neck).transform();
        head->SetLocalPosition({0, 0.2f, 0.05f});
        target = &scene.CreateGameObject("target").transform();
        look = &scene.CreateGameObject("rig").AddComponent<LookAtIK>();
        look->target = target;
        look->bones = {{neck, 0.3f}, {head, 1.0f}};
    }

    engine::TestWorld world;
    Transform* neck = nullptr;
    Transform* head = nullptr;
    Transform* target = nullptr;
    LookAtIK* look = nullptr;
};

TEST_F(LookAtIKTest, HeadFacesTheTargetAndTheHeadTurnsMoreThanTheNeck) {
    const glm::vec3 targets[] = {{2, 1.7f, 3}, {-3, 2.5f, 2}, {0, 0.5f, 4}};
    for (glm::vec3 position : targets) {
        target->SetPosition(position);
        world.Step();
        EXPECT_LT(LookError(*head, position), 2.0f);
        // Local rotations start at identity, so each angle is that bone's own share; the head's
        // excludes what it inherits from the neck.
        const float neckTurn = QuaternionMath::Angle(neck->localRotation(), QuaternionMath::Identity());
        const float headTurn = QuaternionMath::Angle(head->localRotation(), QuaternionMath::Identity());
        EXPECT_GT(headTurn, neckTurn);
        EXPECT_GT(neckTurn, 0.0f);
    }
}

TEST_F(LookAtIKTest, LooksAtTheOffsetPointAndRestsWithoutATarget) {
    target->SetPosition({2, 0, 4});
    look->targetOffset = {0, 3, 0};
    world.Step();
    EXPECT_LT(LookError(*head, {2, 3, 4}), 2.0f);
    // From a head near height 1.7, the offset point is about 16 degrees up and the bare target
    // about 21 down, so passing both checks needs the offset.
    EXPECT_GT(LookError(*head, {2, 0, 4}), 20.0f);

    // look->target is not cleared here, so the component itself must notice that its target is
    // gone and return the head to rest.
    world.scene().Destroy(target->gameObject());
    world.Step(2);
    EXPECT_NEAR(QuaternionMath::Angle(head->localRotation(), QuaternionMath::Identity()), 0.0f, 1e-3f);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
