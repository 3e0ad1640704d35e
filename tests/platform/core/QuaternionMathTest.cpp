/*
 * Fixes the rotation convention of QuaternionMath: angles in degrees, with +x right, +y up and +z
 * forward. Most checks rotate axes and compare where they land instead of comparing quaternion
 * components, because two quaternions of opposite sign are one rotation. Euler conversion is
 * pinned first against known directions, and later tests use it as a reference for looking,
 * blending and stepping.
 */
#include "VectorExpect.h"
#include "platform/core/QuaternionMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

using engine::QuaternionMath;

namespace {

// The expected signs below depend on this left-handed basis, in which a yaw of +90 about kUp takes
// kForward to kRight.
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kRight(1.0f, 0.0f, 0.0f);

void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    ::test::ExpectVec3Near(actual, expected, tolerance);
}

// Two quaternions are the same rotation when they turn every axis alike (q and -q included).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, float tolerance = 1e-4f) {
    // The images of the three basis axes determine a rotation completely, so agreement on them is
    // enough.
    for (const glm::vec3 axis : {kRight, kUp, kForward}) ExpectVecNear(actual * axis, expected * axis, tolerance);
}

}  // namespace

TEST(QuaternionMathTest, EulerFollowsTheGameConvention) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forwardBecomes;
    };
    // Each case turns about one axis only, so a wrong sign shows up by itself. Roll cannot be seen
    // on the forward axis, which is why kUp is checked separately after the loop.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},   // yaw right
        {{90.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},  // pitch down
        {{0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 1.0f}},   // roll keeps forward
        {{0.0f, -90.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}}, {{0.0f, 180.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        ExpectVecNear(QuaternionMath::Euler(c.euler) * kForward, c.forwardBecomes);
    }
    // Roll turns up towards -x (left-handed, looking along +z).
    ExpectVecNear(QuaternionMath::Euler(0.0f, 0.0f, 90.0f) * kUp, glm::vec3(-1.0f, 0.0f, 0.0f));
    // z applies first, then x, then y.
    const glm::quat combined = QuaternionMath::Euler(30.0f, 40.0f, 50.0f);
    // The rightmost factor acts on a vector first, so the roll of 50 is written last and the yaw
    // of 40 first.
    const glm::quat stepwise = QuaternionMath::AngleAxis(40.0f, kUp) * QuaternionMath::AngleAxis(30.0f, kRight) *
                               QuaternionMath::AngleAxis(50.0f, kForward);
    ExpectSameRotation(combined, stepwise);
}

TEST(QuaternionMathTest, EulerAnglesRoundTripAndReadBackInZeroTo360) {
    // Each x is below 90 or above 270, and y and z lie in [0, 360). Within those limits the same
    // triple must come back, not merely an equivalent one.
    const glm::vec3 angles[] = {
        {0.0f, 0.0f, 0.0f},    {10.0f, 20.0f, 30.0f}, {45.0f, 135.0f, 300.0f}, {300.0f, 10.0f, 200.0f},
        {89.0f, 45.0f, 10.0f}, {271.0f, 80.0f, 5.0f}, {0.0f, 359.5f, 0.0f},    {60.0f, 0.0f, 180.0f},
    };
    for (const glm::vec3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const glm::vec3 back = QuaternionMath::EulerAngles(QuaternionMath::Euler(e));
        // This compares degrees, not directions: a 0 that read back as 359.99 would fail although
        // the rotation is nearly the same.
        ExpectVecNear(back, e, 2e-3f);
    }
    // Angles outside the range read back wrapped.
    ExpectVecNear(QuaternionMath::EulerAngles(QuaternionMath::Euler(-30.0f, -90.0f, 370.0f)),
                  glm::vec3(330.0f, 270.0f, 10.0f), 2e-3f);
    // x beyond 90 is the same rotation as (180 - x, y + 180, z + 180).
    ExpectVecNear(QuaternionMath::EulerAngles(QuaternionMath::Euler(120.0f, 0.0f, 0.0f)),
                  glm::vec3(60.0f, 180.0f, 180.0f), 2e-3f);
}

TEST(QuaternionMathTest, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    // With x at 90 or 270, yaw and roll turn about the same line, so many triples describe one
    // rotation: (90, 30, 40) equals (90, 350, 0). The loop therefore compares rotations and never
    // expects the original angles back.
    const glm::vec3 angles[] = {
        {90.0f, 30.0f, 0.0f},  {90.0f, 30.0f, 40.0f},   {270.0f, 10.0f, 80.0f},
        {-90.0f, 0.0f, 45.0f}, {89.999f, 20.0f, 60.0f},
    };
    for (const glm::vec3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const glm::quat q = QuaternionMath::Euler(e);
        const glm::vec3 back = QuaternionMath::EulerAngles(q);
        for (float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        ExpectSameRotation(QuaternionMath::Euler(back), q, 2e-3f);
    }
}

TEST(QuaternionMathTest, LookRotationFacesForwardAndKeepsUpright) {
    const glm::vec3 directions[] = {
        {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}, {1.0f, 1.0f, 1.0f}, {-2.0f, -0.5f, 0.3f},
    };
    for (const glm::vec3 d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        const glm::quat q = QuaternionMath::LookRotation(d);
        // Directions need not be unit length; (0, 0, -3) must face the same way as (0, 0, -1).
        ExpectVecNear(q * kForward, glm::normalize(d));
        // Facing alone leaves roll free. A level right axis narrows it to upright or upside down,
        // and the positive y of up picks upright.
        EXPECT_NEAR((q * kRight).y, 0.0f, 1e-5f) << "no roll: right stays level";
        EXPECT_GT((q * kUp).y, 0.0f) << "up stays up";
    }
    // Looking along y (parallel to up) still faces that way.
    ExpectVecNear(QuaternionMath::LookRotation(kUp) * kForward, kUp);
    ExpectVecNear(QuaternionMath::LookRotation(-kUp) * kForward, -kUp);
    // Custom up: roll so that +y follows it.
    ExpectVecNear(QuaternionMath::LookRotation(kForward, kRight) * kUp, kRight);
    // A zero direction has nothing to face, so the result is identity and not NaN.
    ExpectSameRotation(QuaternionMath::LookRotation(glm::vec3(0.0f)), QuaternionMath::Identity());
    // Matches the Euler convention: yaw 90 looks right.
    ExpectSameRotation(QuaternionMath::LookRotation(kRight), QuaternionMath::Euler(0.0f, 90.0f, 0.0f));
}

TEST(QuaternionMathTest, FromToAndAngleAxis) {
    ExpectVecNear(QuaternionMath::FromToRotation(kForward, kRight) * kForward, kRight);
    // Only the directions count, so the lengths 5 and 2 must not affect the turn.
    ExpectVecNear(QuaternionMath::FromToRotation(glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f, -2.0f, 0.0f)) * kForward,
                  -kUp);
    // Opposite vectors fit any perpendicular axis, so only the landing point of forward is
    // checked, not the whole rotation.
    ExpectVecNear(QuaternionMath::FromToRotation(kForward, -kForward) * kForward, -kForward);
    ExpectSameRotation(QuaternionMath::FromToRotation(glm::vec3(0.0f), kUp), QuaternionMath::Identity());
    // The axis is normalised first: length 7 still gives a plain 90 degree yaw, and a zero axis
    // gives identity.
    ExpectVecNear(QuaternionMath::AngleAxis(90.0f, glm::vec3(0.0f, 7.0f, 0.0f)) * kForward, kRight);
    ExpectSameRotation(QuaternionMath::AngleAxis(90.0f, glm::vec3(0.0f)), QuaternionMath::Identity());
}

TEST(QuaternionMathTest, AngleBlendsAndRotateTowards) {
    const glm::quat a = QuaternionMath::Identity();
    const glm::quat b = QuaternionMath::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_NEAR(QuaternionMath::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(QuaternionMath::Angle(a, -b), 90.0f, 1e-3f) << "q and -q are one rotation";
    // Exact zero is required, although an acos of a dot product rounded to just under 1 would give
    // a small angle.
    EXPECT_EQ(QuaternionMath::Angle(b, b), 0.0f);

    // The ends are 90 degrees apart, so weight 0.5 gives 45 and the unclamped 1.5 gives 135.
    EXPECT_NEAR(QuaternionMath::Angle(a, QuaternionMath::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    ExpectSameRotation(QuaternionMath::Slerp(a, b, 2.0f), b);
    EXPECT_NEAR(QuaternionMath::Angle(a, QuaternionMath::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
    // Blending towards -b takes the short way, not the 270 degree one.
    EXPECT_NEAR(QuaternionMath::Angle(a, QuaternionMath::Slerp(a, -b, 0.5f)), 45.0f, 1e-3f);
    // Halfway, a normalised linear blend agrees with Slerp by symmetry; at other weights the two
    // can differ.
    EXPECT_NEAR(QuaternionMath::Angle(a, QuaternionMath::Lerp(a, -b, 0.5f)), 45.0f, 1e-3f);
    // Without renormalising, this blend would have a length of about 0.94.
    EXPECT_NEAR(glm::length(QuaternionMath::Lerp(a, b, 0.3f)), 1.0f, 1e-6f);
    ExpectSameRotation(QuaternionMath::Lerp(a, b, -1.0f), a);

    const glm::quat step = QuaternionMath::RotateTowards(a, b, 10.0f);
    EXPECT_NEAR(QuaternionMath::Angle(a, step), 10.0f, 1e-2f);
    // Being 10 from a does not fix the direction of the turn. Being 80 from b as well puts the
    // step on the short arc between them.
    EXPECT_NEAR(QuaternionMath::Angle(step, b), 80.0f, 1e-2f);
    // A limit above the remaining 90 degrees stops at b without overshooting.
    ExpectSameRotation(QuaternionMath::RotateTowards(a, b, 500.0f), b);
}
