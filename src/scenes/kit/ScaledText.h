#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game::scenes {

// Fades a popping label with its animated scale: the canvas already draws the text at the
// scale of its transform, and this takes it out over the last quarter of a shrink, so a caption
// that shrinks to nothing is gone before it is too small to read. Each LateUpdate it sets the
// text's opacity from this object's local scale (x): 0 hides it, 0.25 and up is fully opaque.
class ScaledText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void LateUpdate() override;
};

}  // namespace game::scenes
