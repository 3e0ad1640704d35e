#pragma once

#include <string>

namespace engine {

// One directional pose of the aiming system: an aim animation whose blend weight is the
// animator float `parameter` (named after the pose when left empty). `yaw` and `pitch` give the
// direction the pose aims in, degrees from the reference forward (yaw + to the right, pitch +
// up).
struct AimPose {
    std::string name;
    std::string parameter;
    float yaw = 0.0f;
    float pitch = 0.0f;

    const std::string& parameterName() const { return parameter.empty() ? name : parameter; }
};

}  // namespace engine
