#pragma once

#include <string>

namespace engine {

// A state of an animation state machine: a clip of `length` seconds played at `speed`.
struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    float speed = 1.0f;
    bool loop = true;
};

}  // namespace engine
