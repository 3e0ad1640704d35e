#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

const std::string& NoState() {
    static const std::string none;
    return none;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    if (controller_) parameters_ = controller_->parameters;
    Rebind();
}

AnimatorParameter* Animator::Find(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorParameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    AnimatorParameter* p = Find(name);
    if (!p && !controller_) {
        AnimatorParameter made;
        made.name.assign(name);
        made.type = type;
        made.ResetToDefault();
        parameters_.push_back(std::move(made));
        return &parameters_.back();
    }
    if (!p) {
        Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    if (p->type != type) {
        Log::Warning("Animator: parameter '" + std::string(name) + "' is a " + TypeName(p->type) + ", not a " +
                     TypeName(type) + ".");
        return nullptr;
    }
    return p;
}

const AnimatorParameter* Animator::Readable(std::string_view name, AnimatorParameterType type) const {
    const AnimatorParameter* p = Find(name);
    if (!p) {
        if (controller_) Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    if (p->type != type) {
        Log::Warning("Animator: parameter '" + std::string(name) + "' is a " + TypeName(p->type) + ", not a " +
                     TypeName(type) + ".");
        return nullptr;
    }
    return p;
}

void Animator::Record(std::string_view trigger) {
    if (firedTriggers_.size() >= kRecordLimit) firedTriggers_.erase(firedTriggers_.begin());
    firedTriggers_.emplace_back(trigger);
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = true;
        Record(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const AnimatorParameter* p = Readable(name, AnimatorParameterType::Trigger);
    return p && p->boolValue;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = Readable(name, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Int)) p->intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = Readable(name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Float)) p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = Readable(name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

int Animator::TriggerCount(std::string_view name) const {
    return static_cast<int>(std::count(firedTriggers_.begin(), firedTriggers_.end(), name));
}

void Animator::Rebind() {
    for (auto& p : parameters_) p.ResetToDefault();
    const bool hasStates = controller_ && !controller_->states.empty();
    state_ = hasStates ? std::clamp(controller_->defaultState, 0, static_cast<int>(controller_->states.size()) - 1) : -1;
    normalizedTime_ = 0.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator: no state '" + std::string(stateName) + "' to play.");
        return;
    }
    state_ = index;
    normalizedTime_ = normalizedTime;
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return NoState();
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const AnimatorParameter* p = Find(c.parameter);
    if (!p) return false;
    const float value = p->type == AnimatorParameterType::Float ? p->floatValue
                        : p->type == AnimatorParameterType::Int ? static_cast<float>(p->intValue)
                                                                : (p->boolValue ? 1.0f : 0.0f);
    switch (c.mode) {
        case AnimatorConditionMode::If: return p->boolValue;
        case AnimatorConditionMode::IfNot: return !p->boolValue;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        case AnimatorConditionMode::Equals: return value == c.threshold;
        case AnimatorConditionMode::NotEqual: return value != c.threshold;
    }
    return false;
}

bool Animator::CanTake(const AnimatorTransition& t) const {
    if (t.conditions.empty() && !t.hasExitTime) return false;
    if (t.hasExitTime && normalizedTime_ < t.exitTime) return false;
    for (const auto& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

void Animator::Take(const AnimatorTransition& t) {
    // The triggers that let the transition through are used up.
    for (const auto& c : t.conditions)
        if (AnimatorParameter* p = Find(c.parameter); p && p->type == AnimatorParameterType::Trigger)
            p->boolValue = false;
    state_ = t.to;
    normalizedTime_ = 0.0f;
}

void Animator::Update() {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
    if (state.length > 0) {
        normalizedTime_ += Time::deltaTime() * speed * state.speed / state.length;
        if (!state.loop) normalizedTime_ = std::min(normalizedTime_, 1.0f);
    }
    const int stateCount = static_cast<int>(controller_->states.size());
    // Any-state transitions first, then the current state's; one move per frame.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller_->transitions) {
            const bool fromHere = pass == 0 ? t.from == AnimatorTransition::kAnyState : t.from == state_;
            if (!fromHere || t.to < 0 || t.to >= stateCount) continue;
            if (pass == 0 && t.to == state_) continue;  // any-state does not restart the playing state
            if (CanTake(t)) {
                Take(t);
                return;
            }
        }
    }
}

}  // namespace engine
