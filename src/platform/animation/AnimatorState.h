#pragma once

#include <memory>
#include <string>

namespace engine {

class AnimationClip;

// A state of an animation state machine: a clip of `length` seconds played at `speed`, times
// the float parameter `speedParameter` when one is named (a ride that speeds up).
struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    float speed = 1.0f;
    bool loop = true;
    std::shared_ptr<const AnimationClip> clip;  // optional: what the state moves
    std::string speedParameter;
};

}  // namespace engine
