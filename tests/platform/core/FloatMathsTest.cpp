#include "platform/core/FloatMaths.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <btBulletDynamicsCommon.h>

using engine::FloatMaths;

// Bullet's own libraries compute their sines here: a rigid body's rotation step, made inside
// Bullet, goes through the engine's float functions and not the platform's.
TEST(FloatMathsTest, BulletsRotationStepComputesItsSinesHere) {
    FloatMaths::Install();
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    shape.calculateLocalInertia(1.0f, inertia);
    btRigidBody body(1.0f, nullptr, &shape, inertia);
    body.setAngularVelocity(btVector3(0.3f, 2.0f, -1.0f));
    btTransform next;
    const std::uint64_t before = FloatMaths::calls();
    body.predictIntegratedTransform(1.0f / 60.0f, next);
    EXPECT_GT(FloatMaths::calls(), before);
    EXPECT_NE(next.getRotation(), body.getWorldTransform().getRotation());
}
