#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Cubic Hermite between k0 and k1 at `time` inside [k0.time, k1.time].
float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) {
    const float span = k1.time - k0.time;
    // Two keys at one time: the later one wins from that time on.
    if (span <= 0.0f) return k1.value;
    // An infinite tangent marks a step: hold the start value until the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second, so they scale by the segment's length in seconds.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span == 0.0f ? 0.0f : (valueEnd - valueStart) / span;
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::EaseInSine() {
    // Keys every quarter with the exact slope (pi/2) sin(t pi/2): the Hermite error per segment is
    // below h^4 max|f''''| / 384 = 0.25^4 * 6.1 / 384, about 6e-5.
    constexpr float halfPi = 1.57079632679f;
    std::vector<Keyframe> keys;
    for (int i = 0; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        const float slope = halfPi * std::sin(t * halfPi);
        keys.emplace_back(t, 1.0f - std::cos(t * halfPi), slope, slope);
    }
    // The ends are exact, not the rounding of cos and sin.
    keys.front().value = 0.0f;
    keys.back().value = 1.0f;
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::OutBack() {
    // The back-out ease 1 + c3 (t-1)^3 + c1 (t-1)^2 is itself a cubic, so one Hermite segment with
    // its end slopes (3 c3 - 2 c1 at 0, 0 at 1) reproduces it exactly.
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    constexpr float startSlope = 3.0f * c3 - 2.0f * c1;
    return AnimationCurve({Keyframe(0.0f, 0.0f, startSlope, startSlope), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN: a defined answer
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment starts at the key before it.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    return EvaluateSegment(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    for (const Keyframe& existing : keys_)
        if (existing.time == key.time) return -1;
    return InsertSorted(key);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (!IsValidIndex(index, "MoveKey")) return -1;
    keys_.erase(keys_.begin() + index);
    return InsertSorted(key);
}

void AnimationCurve::SetKeyValue(int index, float value) {
    if (!IsValidIndex(index, "SetKeyValue")) return;
    keys_[static_cast<std::size_t>(index)].value = value;
}

void AnimationCurve::RemoveKey(int index) {
    if (!IsValidIndex(index, "RemoveKey")) return;
    keys_.erase(keys_.begin() + index);
}

bool AnimationCurve::IsValidIndex(int index, const char* operation) const {
    if (index >= 0 && index < length()) return true;
    Log::Error(std::string("AnimationCurve::") + operation + ": key index " + std::to_string(index) +
               " is out of range for " + std::to_string(length()) + " keys");
    return false;
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
    // After any keys at the same time, matching the constructor's stable order.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // Take the index from the returned iterator only after the insert: it may reallocate.
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

}  // namespace engine
