/*
 * Runs an animation state machine: setters change named parameters, and Update advances the
 * current state's time, fires the clip events passed on the way, poses the transforms and then
 * takes at most one transition. State changes go through EnterState, which resets the time and
 * drops the bound targets, so the next SampleClip looks them up again. The controller is shared
 * and read-only; parameter values, time and targets belong to each animator.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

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

// A static string gives currentStateName something to return by reference that outlives the call.
const std::string& NoState() {
    static const std::string none;
    return none;
}

}  // namespace

// The parameters are copied because their values change per animator while the controller is
// shared. A null controller leaves no parameters and, through Rebind, state -1.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    if (controller_) parameters_ = controller_->parameters;
    // Room for the targets of the controller's largest clip, so that entering a state for the
    // first time in play (an enemy's first attack, say) binds without allocating.
    std::size_t tracks = 0;
    if (controller_)
        for (const AnimatorState& state : controller_->states)
            if (state.clip) tracks = std::max(tracks, state.clip->tracks.size());
    // Reserving only sets capacity; the later clear in EnterState keeps it.
    clipTargets_.reserve(tracks);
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

// `p` when it has the asked type; otherwise nullptr, with a warning naming both types.
template <class Parameter>
Parameter* OfType(Parameter* p, std::string_view name, AnimatorParameterType type) {
    // The pointer must not be null; Writable and Readable both deal with a missing parameter
    // before calling. As a template it serves the const and the mutable lookup alike.
    if (p->type == type) return p;
    Log::Warning("Animator: parameter '" + std::string(name) + "' is a " + TypeName(p->type) + ", not a " +
                 TypeName(type) + ".");
    return nullptr;
}

// The returned pointer is good only until parameters_ next grows, so callers use it at once.
// Without a controller, the first write fixes a parameter's type: SetBool followed by SetFloat on
// the same name gets the type warning.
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
    return OfType(p, name, type);
}

const AnimatorParameter* Animator::Readable(std::string_view name, AnimatorParameterType type) const {
    const AnimatorParameter* p = Find(name);
    if (!p) {
        // Without a controller a parameter may simply not have been written yet, so the read stays
        // silent and the getters fall back to false or 0.
        if (controller_) Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    return OfType(p, name, type);
}

void Animator::Record(std::string_view trigger) {
    if (firedTriggers_.size() < kRecordLimit) {
        firedTriggers_.emplace_back(trigger);
        return;
    }
    // Full: the oldest name's string takes the newest, keeping its storage.
    std::rotate(firedTriggers_.begin(), firedTriggers_.begin() + 1, firedTriggers_.end());
    firedTriggers_.back().assign(trigger);
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = true;
        // Only accepted triggers are recorded, and setting one that is still pending counts again.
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

// Counts within the kept record only, so triggers pushed out of it or cleared no longer count.
int Animator::TriggerCount(std::string_view name) const {
    return static_cast<int>(std::count(firedTriggers_.begin(), firedTriggers_.end(), name));
}

void Animator::Rebind() {
    for (auto& p : parameters_) p.ResetToDefault();
    const bool hasStates = controller_ && !controller_->states.empty();
    // The default index is clamped into the list: 7 with 3 states enters state 2. With no states
    // at all the animator gets -1, which Update and SampleClip treat as nothing to do.
    EnterState(hasStates ? std::clamp(controller_->defaultState, 0, static_cast<int>(controller_->states.size()) - 1)
                         : -1);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator: no state '" + std::string(stateName) + "' to play.");
        return;
    }
    EnterState(index);
    // This has to follow EnterState, which sets the time to 0.
    normalizedTime_ = normalizedTime;
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return NoState();
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

// A missing parameter fails the condition in every mode, IfNot included. For the numeric modes a
// bool or trigger counts as 1 or 0, so Greater with threshold 0.5 holds while it is true.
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
    // The time of a looping state keeps growing past 1, so an exit time of 0.75 stays satisfied
    // from its first crossing until the state is left.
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
    // The triggers are cleared before entering, so the new state cannot be left again on the same
    // trigger; bools keep their value.
    EnterState(t.to);
}

void Animator::Update() {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
    const float before = normalizedTime_;
    if (state.length > 0) {
        const float multiplier = state.speedParameter.empty() ? 1.0f : GetFloat(state.speedParameter);
        // With a frame of 0.1 s, both speeds at 1, a multiplier of 2 and a length of 0.5 s, the
        // time grows by 0.4. A speed parameter that cannot be read gives 0, which holds the state
        // still.
        normalizedTime_ += Time::deltaTime() * speed * state.speed * multiplier / state.length;
        // Looping states are left unwrapped because FireEvents needs the whole cycles and
        // SampleClip takes the fraction itself.
        if (!state.loop) normalizedTime_ = std::min(normalizedTime_, 1.0f);
    }
    if (state.clip) {
        const std::shared_ptr<const AnimationClip> clip = state.clip;  // an event may change state
        const int playing = state_;
        // Events run before the transitions are tested, so a trigger set by an event can be used
        // in this same frame.
        FireEvents(*clip, before, normalizedTime_);
        // An event may have entered another state or removed the controller. Stopping here leaves
        // the new state's time and transitions to the next Update.
        if (state_ != playing || !controller_) return;
        SampleClip();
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
                // Returning at once keeps it to one move per frame; the first match in the
                // controller's list wins, so list order is priority.
                return;
            }
        }
    }
}

void Animator::EnterState(int state) {
    state_ = state;
    normalizedTime_ = 0.0f;
    clipTargets_.clear();  // bound on the next sample, when the object is known
    // Posing immediately shows the new state's start without waiting for an Update. Before Awake
    // there is no object to search for targets, so sampling is left for later.
    if (state_ >= 0 && gameObjectReady()) SampleClip();
}

// Resolves each track's path once per state entry, so frames after that need no name search.
// Requires a current state with a clip, which SampleClip checks first.
void Animator::BindClipTargets() {
    clipTargets_.clear();
    const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
    for (const TransformTrack& track : state.clip->tracks) {
        Transform* t = &transform();
        std::string_view rest = track.path;
        while (t && !rest.empty()) {
            // For "Body/Head" the first round looks for Body among the children and leaves "Head";
            // the second finds no slash, takes the whole rest and ends the loop. If siblings share
            // a name, the last one is used.
            const std::size_t slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            Transform* next = nullptr;
            for (Transform* child : t->children())
                if (child->name() == part) next = child;
            t = next;
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        if (!t)
            Log::Warning("Animator on '" + name() + "': clip '" + state.clip->name + "' animates '" + track.path +
                         "', which is not there.");
        // A target that was not found is still added, as an empty entry, to keep the indices
        // matched to the tracks; Sample skips it.
        clipTargets_.emplace_back(t);
    }
}

void Animator::SampleClip() {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
    if (!state.clip) return;
    // EnterState empties the list, so a size mismatch means the clip is not bound yet.
    if (clipTargets_.size() != state.clip->tracks.size()) BindClipTargets();
    // A looping time of 2.25 gives cycle 0.25, or 0.5 s in a 2 s state. A state that does not loop
    // holds its end pose from 1 on.
    const float cycle = state.loop ? normalizedTime_ - std::floor(normalizedTime_) : std::min(normalizedTime_, 1.0f);
    state.clip->Sample(clipTargets_, cycle * state.length);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // When time runs backwards no events fire.
    if (clip.events.empty() || to < from) return;
    // Events at e fire when e + k (k a whole cycle) lies in (from, to]; a state that has just
    // begun (from = 0) includes events at its very start.
    const int firstCycle = static_cast<int>(std::floor(from));
    const int lastCycle = static_cast<int>(std::floor(to));
    for (int k = firstCycle; k <= lastCycle; ++k)
        for (const AnimationEvent& e : clip.events) {
            // Going from 0.9 to 1.2 checks cycles 0 and 1: an event at 0.1 gives 0.1, which is
            // outside, then 1.1, which fires.
            const float at = e.normalizedTime + static_cast<float>(k);
            // Leaving out the start of the interval stops an event on a frame boundary from firing
            // in both frames. A finished state stays at 1, so its end event is not repeated.
            const bool inside = (at > from || (from == 0.0f && at == 0.0f)) && at <= to;
            if (!inside) continue;
            if (e.action) {
                e.action(gameObject());
            } else {
                for (const auto& c : gameObject().components())
                    if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c.get()))
                        receiver->OnAnimationEvent(e.name);
            }
        }
}

}  // namespace engine
