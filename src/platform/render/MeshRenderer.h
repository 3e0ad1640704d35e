#pragma once

#include "platform/render/MeshRendererBase.h"

namespace engine {

// A static mesh drawn at its object's transform.
class MeshRenderer : public MeshRendererBase {};

}  // namespace engine
