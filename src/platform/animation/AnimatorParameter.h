#pragma once

#include <string>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named input of an animation state machine, with its default and current value.
// A trigger is a bool that a transition clears when it uses it.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;

    void ResetToDefault() {
        floatValue = defaultFloat;
        intValue = defaultInt;
        boolValue = type == AnimatorParameterType::Trigger ? false : defaultBool;
    }
};

}  // namespace engine
