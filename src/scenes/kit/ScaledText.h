#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game::scenes {

// Lets an animated scale reach a label: the canvas draws text at its font size whatever the
// transform's scale, so a popping caption would not pop. Each LateUpdate this sets the text's
// font size and opacity from this object's local scale (x): 0 hides it, 1 is the authored look.
class ScaledText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    int baseFontSize = 40;

    void LateUpdate() override;
};

}  // namespace game::scenes
