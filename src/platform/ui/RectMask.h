#pragma once

#include "platform/core/Component.h"

namespace engine {

// Clips pointer hits (and, for the renderer, drawing) of everything below this object to its
// RectTransform. A ScrollRect puts one on its viewport.
class RectMask : public Behaviour {};

}  // namespace engine
