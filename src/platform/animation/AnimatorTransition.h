#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test on a parameter: If/IfNot for bools and triggers, the others for floats and ints.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move from one state (kAnyState: from whichever state is playing) to another, taken when
// every condition holds and, with hasExitTime, the source state has played `exitTime` of its
// length (normalized, 1 = once through). A transition with neither never fires.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;  // cross-fade seconds, for the renderer's blend
};

}  // namespace engine
