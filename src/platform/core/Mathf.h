#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Scalar and vector helpers used all over game code. Angles are in degrees unless a name says
// otherwise. All functions are pure and cheap (no allocation, no logging).
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float (denormal), as a floor for comparisons near zero.
    static constexpr float Epsilon = 1.401298464e-45f;

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    // a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    static glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t);
    static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
    static glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t);
    // Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);

    // Steps `current` towards `target` by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    static glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistanceDelta);
    static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);

    // True when a and b differ by less than a millionth of the larger magnitude (or by a few
    // denormals near zero): the tolerance float arithmetic needs for "equal".
    static bool Approximately(float a, float b);

    // t wrapped into [0, length); 0 when length is 0.
    static float Repeat(float t, float length);
    // Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Like MoveTowards, but takes the short way round the circle (degrees).
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Eases from `from` to `to` with zero slope at both ends; t is clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value);
};

}  // namespace engine
