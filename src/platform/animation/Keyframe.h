#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes in value units per second (per unit of
// time); an infinite tangent makes the segment on that side hold its start value (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out) {}

    constexpr bool operator==(const Keyframe&) const = default;
};

}  // namespace engine
