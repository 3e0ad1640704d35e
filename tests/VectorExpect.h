#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace test {

// Each component of `actual` within `tolerance` of `expected`.
inline void ExpectVec3Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace test
