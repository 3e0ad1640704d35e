#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

namespace engine {

class VirtualCamera;

// The virtual cameras of one scene that are active and enabled, in the order they became so.
// Virtual cameras add themselves in OnEnable and leave in OnDisable; the camera brain reads it.
class VirtualCameraRegistry final : public SceneSystem {
public:
    // Moves `camera` to the end (the most recently enabled). Allocates only when the list grows.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The live camera: highest priority; on a tie the most recently enabled. nullptr when none.
    VirtualCamera* Live() const;
    const std::vector<Ref<VirtualCamera>>& cameras() const { return cameras_; }

private:
    std::vector<Ref<VirtualCamera>> cameras_;
};

}  // namespace engine
