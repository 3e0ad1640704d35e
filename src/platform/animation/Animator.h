#pragma once

#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorParameter.h"
#include "platform/core/Component.h"

namespace engine {

// Drives an animation state machine from named parameters. Without a controller the parameters
// are made on first use (any name is accepted) and only recorded; with one, names it does not
// declare are refused with a warning, and Update moves between its states. A disabled animator
// keeps its state and time (a frozen object stands still). Every trigger set is recorded in order
// for tests and tools (the last 256).
class Animator : public Behaviour {
public:
    float speed = 1.0f;  // playback rate multiplier

    // The record's room is made here, with the scene, so that the triggers set in play allocate
    // nothing (trigger names are short enough to be stored in place).
    Animator() { firedTriggers_.reserve(kRecordLimit); }
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
        SetController(std::move(controller));
    }

    // Takes the controller's parameters (at their defaults) and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

    // Back to the initial state: parameters to their defaults, triggers cleared, the default
    // state from its start. The record is kept.
    void Rebind();
    // Jumps to a state by name (logged when there is none).
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    // The state playing, "" without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Time in the current state over its length (1 = played once).
    float normalizedTime() const { return normalizedTime_; }

    const std::vector<std::string>& firedTriggers() const { return firedTriggers_; }
    int TriggerCount(std::string_view name) const;
    void ClearRecord() { firedTriggers_.clear(); }

    void Awake() override { hasObject_ = true; }
    void Update() override;

    static constexpr std::size_t kRecordLimit = 256;

private:
    AnimatorParameter* Find(std::string_view name);
    const AnimatorParameter* Find(std::string_view name) const;
    // The parameter to write, made when there is no controller; nullptr (logged) when absent
    // from the controller or of another type.
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter* Readable(std::string_view name, AnimatorParameterType type) const;
    bool Holds(const AnimatorCondition& c) const;
    bool CanTake(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void Record(std::string_view trigger);

    void EnterState(int state);
    bool gameObjectReady() const { return hasObject_; }
    void BindClipTargets();
    void FireEvents(const AnimationClip& clip, float from, float to);
    void SampleClip();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Ref<Transform>> clipTargets_;  // per track of the current state's clip
    bool hasObject_ = false;                   // set in Awake: constructors run before attachment
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::string> firedTriggers_;
    int state_ = -1;
    float normalizedTime_ = 0.0f;
};

}  // namespace engine
