#pragma once

#include "platform/render/MeshRendererBase.h"

namespace engine {

// A mesh deformed by its animation (the renderer poses it); game code swaps its materials.
class SkinnedMeshRenderer : public MeshRendererBase {
public:
    // Keep posing while off screen (costly; for meshes whose bounds the pose moves far).
    bool updateWhenOffscreen = false;
};

}  // namespace engine
