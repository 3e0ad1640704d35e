#pragma once

#include "platform/animation/AnimationClip.h"

#include <string_view>
#include <vector>

#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorTransition.h"

namespace engine {

// The authored description of an animation state machine: parameters with defaults, states
// and transitions. Shared (read-only) by every Animator that uses it. Built at set-up time.
class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f) {
        AnimatorParameter p;
        p.name = std::move(name);
        p.type = type;
        p.defaultFloat = defaultValue;
        p.defaultInt = static_cast<int>(defaultValue);
        p.defaultBool = defaultValue != 0.0f;
        p.ResetToDefault();
        parameters.push_back(std::move(p));
        return *this;
    }
    int AddState(std::string name, float length = 1.0f, bool loop = true) {
        states.push_back({std::move(name), length, 1.0f, loop, nullptr, {}});
        return static_cast<int>(states.size()) - 1;
    }
    // A state that plays `clip`; its length is the clip's (1 s for a clip without keys).
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop = true) {
        const float length = clip && clip->length() > 0 ? clip->length() : 1.0f;
        const int index = AddState(std::move(name), length, loop);
        states.back().clip = std::move(clip);
        return index;
    }
    AnimatorTransition& AddTransition(int from, int to) {
        transitions.push_back({});
        transitions.back().from = from;
        transitions.back().to = to;
        return transitions.back();
    }
    // -1 when no state has that name.
    int FindState(std::string_view name) const {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace engine
