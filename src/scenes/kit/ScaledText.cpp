#include "scenes/kit/ScaledText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace game::scenes {

void ScaledText::LateUpdate() {
    engine::Text* label = text.get();
    if (!label) return;
    const float scale = std::max(0.0f, transform().localScale().x);
    label->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(baseFontSize) * scale)));
    label->color.a = std::min(1.0f, scale * 4.0f);  // fades out over the last quarter of a shrink
}

}  // namespace game::scenes
