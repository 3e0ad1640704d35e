#pragma once

#include <cstdint>

namespace engine {

class Transform;

// Hears that a watched transform's world pose may have changed: its own pose or parent changed,
// or an ancestor's did. The physics world watches the transforms of its colliders and bodies, so
// that it writes to Bullet only what moved. Called inside the setter: keep it to a few stores.
class TransformWatcher {
public:
    virtual void OnWatchedTransformChanged(Transform& transform, std::uint32_t cookie) = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace engine
