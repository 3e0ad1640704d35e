#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

// One link of an IK chain. `weight` (0..1) is how much of its share of the correction this bone
// takes: 0 keeps it still, 1 lets it turn its full share.
struct IKBone {
    Ref<Transform> transform;
    float weight = 1.0f;
};

}  // namespace engine
