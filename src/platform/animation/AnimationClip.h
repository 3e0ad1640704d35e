#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Which local value of a transform a track writes; x, y and z each have a curve.
enum class TransformProperty { LocalPosition, LocalEulerAngles, LocalScale };

// A track animating one transform below (or at) the animator's object. `path` names the
// child chain ("Body/Head"); empty is the animator's own object. A curve without keys leaves
// its component alone.
struct TransformTrack {
    std::string path;
    TransformProperty property = TransformProperty::LocalPosition;
    AnimationCurve x, y, z;
};

// Calls something at a point of a clip (0 = start, 1 = end). With an action, the action runs
// with the animator's object; without one, every IAnimationEventReceiver on that object hears
// the event's name.
struct AnimationEvent {
    float normalizedTime = 0;
    std::string name;
    std::function<void(GameObject&)> action;
};

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view eventName) = 0;
};

// Authored motion for an animator state: transform tracks on curves, plus events. Shared,
// read-only once built.
class AnimationClip {
public:
    std::string name;
    std::vector<TransformTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

    AnimationClip& AddTrack(std::string path, TransformProperty property, AnimationCurve x, AnimationCurve y,
                            AnimationCurve z);
    AnimationClip& AddEvent(float normalizedTime, std::string eventName,
                            std::function<void(GameObject&)> action = nullptr);
    // The longest track's last key time, seconds (0 without keys).
    float length() const;
    // Writes every track at `seconds` into `targets` (one per track; gone ones are skipped).
    void Sample(const std::vector<Ref<Transform>>& targets, float seconds) const;
};

}  // namespace engine
