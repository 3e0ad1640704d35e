/*
 * Sets the label's alpha to four times the x scale, capped at 1: a scale of 0.1 gives 0.4.
 */
#include "scenes/kit/ScaledText.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace game::scenes {

void ScaledText::LateUpdate() {
    engine::Text* label = text.get();
    if (!label) return;
    const float scale = std::max(0.0f, transform().localScale().x);
    label->color.a = std::min(1.0f, scale * 4.0f);
}

}  // namespace game::scenes
