/*
 * Supplies stateless arithmetic for clamping, blending, stepping and angles. The larger functions
 * build on the small ones: blends limit t through Clamp01, and angle stepping runs from Repeat
 * through DeltaAngle to MoveTowards. A change to Repeat or Sign therefore reaches the angle
 * functions too.
 */
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

glm::vec2 Mathf::Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * Clamp01(t); }

glm::vec3 Mathf::Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }

glm::vec3 Mathf::LerpUnclamped(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works for a descending range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself avoids overshoot and rounding drift. A negative maxDelta never
    // passes this test, so the step below moves away.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

glm::vec2 Mathf::MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistanceDelta) {
    const glm::vec2 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test guards the division below, since a zero delta has no direction.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

glm::vec3 Mathf::MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

bool Mathf::Approximately(float a, float b) {
    // Near 1000 the tolerance is about 0.001. The denormal floor keeps it above zero, so 0 equals
    // 0 despite the strict comparison.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor rounds down, so negatives wrap upwards: t = -30 with length 360 gives -30 + 360 = 330.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on `length` for tiny negative t; that is the start of the range.
    if (wrapped >= length) return 0.0f;
    return Clamp(wrapped, 0.0f, length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way back.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, to cross the wrap: 350 towards 10 by 5 gives 355. The
    // result is not wrapped into [0, 360).
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace engine
