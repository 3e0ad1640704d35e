/*
 * Checks the vector helpers that need no scene: component setters, box and distance tests,
 * viewport and canvas conversion, and random points between two corners. Most tests compare exact
 * values, and ExpectVec3Near takes over where float arithmetic may round. Two pieces of global
 * state are touched, the log capture and the random generator; the tests that use them save the
 * previous state first and restore it at the end, so that later tests see what they would have
 * seen anyway.
 */
#include "VectorExpect.h"
#include "helpers/VectorExtensions.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

using Tavik::Helpers::VectorExtensions;

namespace {

// Adds a default tolerance to the shared helper of the same name; the qualified call inside
// reaches that helper instead of calling this function again.
void ExpectVec3Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    ::test::ExpectVec3Near(actual, expected, tolerance);
}

}  // namespace

TEST(VectorExtensionsTest, SettersReplaceOneComponent) {
    const glm::vec3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(VectorExtensions::SetX(v, 9.0f), glm::vec3(9.0f, 2.0f, 3.0f));
    EXPECT_EQ(VectorExtensions::SetY(v, 9.0f), glm::vec3(1.0f, 9.0f, 3.0f));
    EXPECT_EQ(VectorExtensions::SetZ(v, 9.0f), glm::vec3(1.0f, 2.0f, 9.0f));
    const glm::vec2 w(1.0f, 2.0f);
    EXPECT_EQ(VectorExtensions::SetX(w, 9.0f), glm::vec2(9.0f, 2.0f));
    EXPECT_EQ(VectorExtensions::SetY(w, 9.0f), glm::vec2(1.0f, 9.0f));
    // The vec2's y becomes z and the height is zero, so (4, -5) turns into (4, 0, -5).
    EXPECT_EQ(VectorExtensions::Vector3XZ(glm::vec2(4.0f, -5.0f)), glm::vec3(4.0f, 0.0f, -5.0f));
}

TEST(VectorExtensionsTest, BoundAreaIncludesItsFaces) {
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    // Half extents: the box runs from -1 to 1 on each axis, so 1 lies on a face and counts as
    // inside while 1.01 does not.
    const glm::vec3 half(1.0f, 1.0f, 1.0f);
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},   {{1.0f, 0.0f, 0.0f}, true},    {{-1.0f, -1.0f, -1.0f}, true},
        {{1.01f, 0.0f, 0.0f}, false}, {{0.0f, -1.01f, 0.0f}, false}, {{0.0f, 0.0f, 1.01f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z);
        EXPECT_EQ(VectorExtensions::IsInBoundArea(c.point, half), c.inside);
    }
}

TEST(VectorExtensionsTest, IsBiggerIsStrictAndCountsEveryAxis) {
    const glm::vec3 origin(1.0f, 1.0f, 1.0f);
    // Distances are taken from `origin`, not from zero: the first point is 3 away along y, the
    // second 2 away along x.
    EXPECT_TRUE(VectorExtensions::IsBigger({1.0f, 4.0f, 1.0f}, origin, {3.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(VectorExtensions::IsBigger({3.0f, 1.0f, 1.0f}, origin, {1.0f, 4.0f, 1.0f}));
    // Same distance (2) in different directions: not bigger either way.
    EXPECT_FALSE(VectorExtensions::IsBigger({3.0f, 1.0f, 1.0f}, origin, {1.0f, 1.0f, -1.0f}));
    EXPECT_FALSE(VectorExtensions::IsBigger({1.0f, 1.0f, -1.0f}, origin, {3.0f, 1.0f, 1.0f}));
}

TEST(VectorExtensionsTest, ViewportAndCanvasPointsMapBothWays) {
    const glm::vec2 canvas(1080.0f, 1920.0f);
    struct Case {
        glm::vec3 viewport;
        glm::vec3 canvasPoint;
    };
    // The mapping is (viewport - 0.5) x size: 0.25 across 1080 gives -270, and 0.75 up 1920 gives
    // 480.
    const Case cases[] = {
        {{0.5f, 0.5f, 25.0f}, {0.0f, 0.0f, 0.0f}},  // depth is dropped
        {{1.0f, 1.0f, 0.0f}, {540.0f, 960.0f, 0.0f}},  {{0.0f, 0.0f, -3.0f}, {-540.0f, -960.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, {540.0f, -960.0f, 0.0f}}, {{0.25f, 0.75f, 0.0f}, {-270.0f, 480.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewport.x << ", " << c.viewport.y);
        ExpectVec3Near(VectorExtensions::ViewPortToCanvasPoint(c.viewport, canvas), c.canvasPoint);
        // The way back cannot recover the depth, so z is expected as 0 even for the rows that
        // started with 25 and -3.
        ExpectVec3Near(VectorExtensions::CanvasToViewPort(c.canvasPoint, canvas),
                       glm::vec3(c.viewport.x, c.viewport.y, 0.0f));
    }
}

TEST(VectorExtensionsTest, CanvasWithoutAreaGivesTheCentreAndWarns) {
    engine::LogCapture log;
    // The capture is global and `log` is a local, so the earlier capture must be put back before
    // the test returns.
    engine::LogCapture* previous = engine::Log::SetCapture(&log);
    for (const glm::vec2 size : {glm::vec2(0.0f, 1920.0f), glm::vec2(1080.0f, 0.0f), glm::vec2(-5.0f, 10.0f)}) {
        // Cleared for each size, so a warning from an earlier size cannot satisfy the check below.
        log.Clear();
        EXPECT_EQ(VectorExtensions::CanvasToViewPort({100.0f, 100.0f, 0.0f}, size), glm::vec3(0.5f, 0.5f, 0.0f));
        EXPECT_TRUE(log.Contains("has no area", engine::LogLevel::Warning));
    }
    engine::Log::SetCapture(previous);
}

TEST(VectorExtensionsTest, HorizontalDifferenceAndSquaredDistanceIgnoreHeight) {
    const glm::vec3 a(3.0f, 7.0f, 0.0f);
    const glm::vec3 b(0.0f, -2.0f, 4.0f);
    EXPECT_EQ(VectorExtensions::Difference2D(a, b), glm::vec2(3.0f, -4.0f));
    // The result stays squared: 3 x 3 + 4 x 4 = 25, not 5. The height gap of 9 plays no part.
    EXPECT_FLOAT_EQ(VectorExtensions::Distance2D(a, b), 25.0f);
}

TEST(VectorExtensionsTest, RandomBetweenStaysInTheBoxAndFillsIt) {
    const engine::Random::State previous = engine::Random::GetState();
    // A fixed seed makes the 2000 draws the same on each run, so the closeness checks below cannot
    // fail by chance.
    engine::Random::InitState(7);
    const glm::vec3 low(-150.0f, 150.0f, -150.0f);
    const glm::vec3 high(150.0f, 450.0f, 150.0f);
    // Both start far outside the box on the opposite side, so the first point replaces them.
    glm::vec3 smallest(1e9f), largest(-1e9f);
    for (int i = 0; i < 2000; ++i) {
        // Reversed corners describe the same box.
        const glm::vec3 p =
            i % 2 ? VectorExtensions::GetRandomBetween(low, high) : VectorExtensions::GetRandomBetween(high, low);
        // IsInBoundArea tests a box around zero, so the point is first moved by the box's midpoint
        // (0, 300, 0) and then held against half extents of 150.
        ASSERT_TRUE(VectorExtensions::IsInBoundArea(p - (low + high) * 0.5f, (high - low) * 0.5f))
            << p.x << ", " << p.y << ", " << p.z;
        smallest = glm::min(smallest, p);
        largest = glm::max(largest, p);
    }
    // Not collapsed onto one plane or corner: the draws reach close to every face.
    ExpectVec3Near(smallest, low, 5.0f);
    ExpectVec3Near(largest, high, 5.0f);

    // Blends whose float rounding overshoots (0.1 + 0.2 * 1 > 0.3) still land inside.
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 p = VectorExtensions::GetRandomBetween(glm::vec2(0.1f, 0.1f), glm::vec2(0.3f, 0.3f));
        // The bounds are compared without a tolerance, since a result even one rounding step past
        // 0.3 would be outside the box.
        ASSERT_GE(p.x, 0.1f);
        ASSERT_LE(p.x, 0.3f);
        ASSERT_GE(p.y, 0.1f);
        ASSERT_LE(p.y, 0.3f);
    }
    engine::Random::SetState(previous);
}

TEST(VectorExtensionsTest, RandomBetweenDrawsXThenYThenZ) {
    const engine::Random::State previous = engine::Random::GetState();
    engine::Random::InitState(2024);
    const float rx = engine::Random::value();
    const float ry = engine::Random::value();
    const float rz = engine::Random::value();
    // Seeding again replays the three values just read, so the helper must consume them in the
    // same order; a swapped axis would show up through the different scales 10, 100 and 1000.
    engine::Random::InitState(2024);
    const glm::vec3 p = VectorExtensions::GetRandomBetween(glm::vec3(0.0f), glm::vec3(10.0f, 100.0f, 1000.0f));
    ExpectVec3Near(p, glm::vec3(10.0f * rx, 100.0f * ry, 1000.0f * rz), 1e-3f);
    engine::Random::SetState(previous);
}
