#pragma once

#include <vector>

#include "platform/animation/Keyframe.h"

namespace engine {

// A value over time made of keys joined by cubic Hermite segments: each segment runs from one
// key's value with its out-tangent to the next key's value with its in-tangent. Keys are kept in
// time order. Before the first key and after the last the curve holds their values; a single key
// gives its value everywhere, an empty curve gives 0.
// Editing allocates (it is for set-up); Evaluate does not and costs a binary search.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys with equal times keep their given order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // S-shaped ease with flat ends between the same two points.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // 0 to 1 over 0..1 following 1 - cos(t * pi / 2): starts slowly, ends at full speed.
    static AnimationCurve EaseInSine();
    // 0 to 1 over 0..1 overshooting to about 1.1 before settling at 1 (back-out ease, s = 1.70158).
    static AnimationCurve OutBack();

    // Value at `time` (any time, any finite value). No allocation.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // Inserts `key` at its place in time and returns its index; -1 (curve unchanged) when a key
    // already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    // Replaces key `index` by `key`, moving it to keep time order; returns its new index, or -1
    // with an error logged when `index` is out of range.
    int MoveKey(int index, const Keyframe& key);
    // Changes only the value of key `index`; an index out of range is logged and ignored.
    void SetKeyValue(int index, float value);
    // Removes key `index`; an index out of range is logged and ignored.
    void RemoveKey(int index);

private:
    bool IsValidIndex(int index, const char* operation) const;
    int InsertSorted(const Keyframe& key);

    std::vector<Keyframe> keys_;
};

}  // namespace engine
