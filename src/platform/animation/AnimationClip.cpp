/*
 * Builds clips from tracks and events and writes a clip's pose at a given second into a list of
 * transforms. The Add methods return the clip itself, so calls can be chained. Sample pairs tracks
 * with targets by index, so the caller must keep its targets in track order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace engine {

namespace {
// Reads only the last key, which is the latest because the curve keeps its keys in time order.
float LastKeyTime(const AnimationCurve& c) { return c.keys().empty() ? 0.0f : c.keys().back().time; }

// Keeps the components whose curve has no keys.
glm::vec3 Evaluate(const TransformTrack& track, glm::vec3 current, float seconds) {
    if (!track.x.keys().empty()) current.x = track.x.Evaluate(seconds);
    if (!track.y.keys().empty()) current.y = track.y.Evaluate(seconds);
    if (!track.z.keys().empty()) current.z = track.z.Evaluate(seconds);
    return current;
}
}  // namespace

AnimationClip& AnimationClip::AddTrack(std::string path, TransformProperty property, AnimationCurve x, AnimationCurve y,
                                       AnimationCurve z) {
    tracks.push_back({std::move(path), property, std::move(x), std::move(y), std::move(z)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string eventName,
                                       std::function<void(GameObject&)> action) {
    events.push_back({normalizedTime, std::move(eventName), std::move(action)});
    // Sorting after each insert keeps events in time order: adding 0.5 then 0.2 leaves 0.2, 0.5.
    // The stable sort keeps equal times in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        return a.normalizedTime < b.normalizedTime;
    });
    return *this;
}

float AnimationClip::length() const {
    float longest = 0;
    for (const auto& t : tracks) longest = std::max({longest, LastKeyTime(t.x), LastKeyTime(t.y), LastKeyTime(t.z)});
    return longest;
}

void AnimationClip::Sample(const std::vector<Ref<Transform>>& targets, float seconds) const {
    // The shorter list sets the limit, so with 2 targets and 3 tracks the third track is not
    // applied.
    const std::size_t n = std::min(targets.size(), tracks.size());
    for (std::size_t i = 0; i < n; ++i) {
        Transform* t = targets[i].get();
        if (!t) continue;
        const TransformTrack& track = tracks[i];
        switch (track.property) {
            case TransformProperty::LocalPosition:
                // The current position goes in as the fallback, so a track with keys only on y
                // leaves x and z as they were.
                t->SetLocalPosition(Evaluate(track, t->localPosition(), seconds));
                break;
            case TransformProperty::LocalEulerAngles:
                t->SetLocalEulerAngles(Evaluate(track, t->localEulerAngles(), seconds));
                break;
            case TransformProperty::LocalScale: t->SetLocalScale(Evaluate(track, t->localScale(), seconds)); break;
        }
    }
}

}  // namespace engine
