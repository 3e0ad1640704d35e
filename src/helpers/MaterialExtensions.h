#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"

namespace engine {
class Material;
}

namespace Tavik::Helpers {

// Colour changes over a list of materials (a renderer's materials). An `index` of -1 means
// every material; another index outside the list is logged and ignored.
class MaterialExtensions {
public:
    using Materials = std::vector<std::shared_ptr<engine::Material>>;

    static void ChangeColor(const Materials& materials, engine::Color c, int index = -1);
    // t is clamped to 0..1; the start is `fromColor` when given, else each material's colour.
    static void ColorLerp(const Materials& materials, engine::Color endColor, float t,
                          std::optional<engine::Color> fromColor = std::nullopt, int index = -1);
};

}  // namespace Tavik::Helpers
