/*
 * Checks how a curve turns a time into a value and how its list of keys is edited. Evaluate finds
 * the two keys around the time and blends them with a cubic Hermite segment built from their
 * values and tangents; outside the keys it holds the nearest end value. That lookup depends on the
 * keys being in time order, so construction, AddKey and MoveKey all have to keep them sorted. The
 * ready-made easing curves are compared with their formulas, within a tolerance between the ends
 * and exactly at them.
 */
#include "platform/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.length(), 0);
    // The tangents of 3 must have no effect, because a single key has no neighbour to form a
    // segment with.
    const AnimationCurve single({Keyframe(2.0f, 7.0f, 3.0f, 3.0f)});
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 30.0f);
    EXPECT_EQ(curve.Evaluate(50.0f), 30.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 20.0f);
}

TEST(AnimationCurveTest, HermiteSegmentsUseTangentsPerSecond) {
    // t^3 on [0, 2]: values 0 and 8, slopes 0 and 12 per second. A cubic is reproduced exactly,
    // which only holds if the tangents are scaled by the two-second segment length.
    const AnimationCurve cubic({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(2.0f, 8.0f, 12.0f, 0.0f)});
    // At t = 1, halfway along, the value part gives 8 * 0.5 = 4 and the end tangent gives -0.125 *
    // 12 * 2 = -3, so the result is 1. Without the factor 2 for the segment length it would be
    // 2.5.
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f}) EXPECT_NEAR(cubic.Evaluate(t), t * t * t, 1e-5f) << t;
}

TEST(AnimationCurveTest, FindsTheRightSegmentAmongManyKeysGivenInAnyOrder) {
    // Piecewise linear through (0,0) (1,10) (3,-10) (4,0); keys deliberately shuffled.
    const AnimationCurve curve({Keyframe(3.0f, -10.0f, -10.0f, 10.0f), Keyframe(0.0f, 0.0f, 10.0f, 10.0f),
                                Keyframe(4.0f, 0.0f, 10.0f, 10.0f), Keyframe(1.0f, 10.0f, 10.0f, -10.0f)});
    // An assertion that stops the test, since the next lines index up to key 3.
    ASSERT_EQ(curve.length(), 4);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[3].time, 4.0f);
    struct Sample {
        float t, value;
    };
    // Samples fall on keys as well as between them. At 2.5 the segment from (1,10) to (3,-10)
    // gives 10 - 1.5 * 10 = -5; at 3 both neighbouring segments must agree on -10.
    for (const Sample s : {Sample{0.5f, 5.0f}, Sample{1.0f, 10.0f}, Sample{2.0f, 0.0f}, Sample{2.5f, -5.0f},
                           Sample{3.0f, -10.0f}, Sample{3.5f, -5.0f}}) {
        EXPECT_NEAR(curve.Evaluate(s.t), s.value, 1e-5f) << s.t;
    }
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The segment holds its left value until the right key's time is reached. It needs its own
    // case in the evaluation, because the Hermite sum would add infinities of opposite sign and
    // give NaN.
    const AnimationCurve stepped({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, inf, 0.0f)});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, EaseInOutHasFlatEnds) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 2.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
    // A straight line would have risen by 0.1 at this point and the bound is 0.02. With flat
    // tangents the rise is 2 * (3 * 0.05² - 2 * 0.05³) = 0.0145.
    EXPECT_LT(curve.Evaluate(0.1f) - 2.0f, 0.1f * 0.1f * 2.0f) << "starts slower than linear";
    EXPECT_LT(4.0f - curve.Evaluate(1.9f), 0.1f * 0.1f * 2.0f) << "ends slower than linear";
}

TEST(AnimationCurveTest, EaseInSineFollowsOneMinusCosine) {
    const AnimationCurve curve = AnimationCurve::EaseInSine();
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        EXPECT_NEAR(curve.Evaluate(t), 1.0f - std::cos(t * 1.5707963f), 0.01f) << t;
    }
}

TEST(AnimationCurveTest, OutBackOvershootsThenSettles) {
    const AnimationCurve curve = AnimationCurve::OutBack();
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        const float u = t - 1.0f;
        EXPECT_NEAR(curve.Evaluate(t), 1.0f + c3 * u * u * u + c1 * u * u, 0.02f) << t;
        peak = std::max(peak, curve.Evaluate(t));
    }
    // The formula peaks where its slope is zero, at u = -2 * c1 / (3 * c3), about -0.42, which is
    // t = 0.58. The value there is 1 - 0.2 + 0.3 = 1.1, so the curve passes its target by a tenth
    // before settling.
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurveTest, EditingKeepsKeysInTimeOrder) {
    engine::LogCapture log;
    // The capture lives on this test's stack, so the previous one is put back at the end. The
    // checks in between are all EXPECTs, which do not return early and skip that.
    engine::LogCapture* previous = engine::Log::SetCapture(&log);

    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 6.0f), -1) << "one key per time";
    EXPECT_EQ(curve.AddKey(Keyframe(3.0f, 1.0f)), 3);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 1.0f);

    curve.SetKeyValue(1, 8.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 8.0f);
    EXPECT_EQ(curve.keys()[1].time, 1.0f);

    // Moving the middle key past the last one reorders it.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(4.0f, -1.0f)), 3);
    EXPECT_EQ(curve.keys()[2].time, 3.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), -1.0f);

    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 2.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Three keys remain, so the indices 3, -1 and 7 are all out of range. Each call must log one
    // error and leave the keys equal to this copy.
    const AnimationCurve before = curve;
    curve.SetKeyValue(3, 1.0f);
    EXPECT_EQ(curve.MoveKey(-1, Keyframe(0.0f, 0.0f)), -1);
    curve.RemoveKey(7);
    EXPECT_EQ(curve.keys(), before.keys());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("SetKeyValue: key index 3", engine::LogLevel::Error));

    engine::Log::SetCapture(previous);
}
