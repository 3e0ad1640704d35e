/*
 * Pins the numeric contract of the Mathf helpers for clamping, interpolation, stepping, tolerant
 * comparison and angle wrapping. Each test passes literal inputs to static functions and shares no
 * state with the others, so their order does not matter. EXPECT_EQ demands the exact value, while
 * the near and float forms leave room for rounding.
 */
#include "platform/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Mathf;

TEST(MathfTest, ClampAndLerpFamily) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);

    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    // The weight is clamped to 0..1, so 2 gives the end itself and -1 the start, while
    // LerpUnclamped extrapolates to 10 + 2 * 10 = 30.
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::Lerp(glm::vec3(0.0f), glm::vec3(2.0f, 4.0f, 6.0f), 3.0f), glm::vec3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(Mathf::LerpUnclamped(glm::vec3(0.0f), glm::vec3(2.0f, 4.0f, 6.0f), -0.5f),
              glm::vec3(-1.0f, -2.0f, -3.0f));

    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Reversed bounds keep their direction: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f) << "no division by zero";
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -2.0f), -2.0f) << "a negative step moves away";

    const glm::vec3 from(0.0f), to(3.0f, 0.0f, 4.0f);  // 5 apart
    const glm::vec3 step = Mathf::MoveTowards(from, to, 1.0f);
    // One unit along (3, 0, 4) / 5 is (0.6, 0, 0.8).
    EXPECT_NEAR(step.x, 0.6f, 1e-6f);
    EXPECT_NEAR(step.z, 0.8f, 1e-6f);
    // A step equal to the remaining distance must return the target itself, with no rounding left
    // over.
    EXPECT_EQ(Mathf::MoveTowards(from, to, 5.0f), to);
    EXPECT_EQ(Mathf::MoveTowards(from, to, 50.0f), to);
    EXPECT_EQ(Mathf::MoveTowards(to, to, 1.0f), to) << "no NaN from a zero distance";
    EXPECT_EQ(Mathf::MoveTowards(glm::vec2(0.0f), glm::vec2(0.0f, 2.0f), 0.5f), glm::vec2(0.0f, 0.5f));
}

TEST(MathfTest, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // 0.5 is only 5e-7 of 1e6, whereas the rejected 0.001 below is a thousandth of its operand.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f)) << "tolerance scales with magnitude";
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f)) << "small values are still told apart";
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // The delta is target - current wrapped into (-180, 180]: 10 to 350 is 340, which becomes -20.
    // A half turn reads +180 whichever way it is written.
    const Case cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
        {720.0f, 90.0f, 90.0f},  {-90.0f, 90.0f, 180.0f}, {45.0f, 45.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);

    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_EQ(Mathf::Repeat(720.0f, 360.0f), 0.0f);
    // In float, -1e-6 + 360 rounds to 360 itself, so wrapping by addition alone would leave the
    // half-open range.
    EXPECT_LT(Mathf::Repeat(-1e-6f, 360.0f), 360.0f) << "stays in [0, length)";
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
}

TEST(MathfTest, SmoothStepSignAndConstants) {
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.0f), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_LT(Mathf::SmoothStep(0.0f, 1.0f, 0.1f), 0.1f) << "eases in";
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 7.0f), 4.0f);

    // Zero counts as positive, so Sign cannot be used to detect it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}
