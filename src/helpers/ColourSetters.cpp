// Colour setters on materials, interface graphics and particle effects.
#include <string>

#include "helpers/MaterialExtensions.h"
#include "helpers/ParticleExtensions.h"
#include "helpers/UIExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Graphic.h"

namespace Tavik::Helpers {

namespace {

// Calls `change` on materials[index], or on every material for index -1.
template <class Change>
void ForSelected(const MaterialExtensions::Materials& materials, int index, Change&& change) {
    // Null entries are skipped silently here, and an empty list does nothing without logging.
    if (index == -1) {
        for (const auto& m : materials)
            if (m) change(*m);
        return;
    }
    // The negative test comes first, so the casts to size_t never see a negative index. A null
    // material at a valid index is logged like an index out of range.
    if (index < 0 || index >= static_cast<int>(materials.size()) || !materials[static_cast<std::size_t>(index)]) {
        engine::Log::Error("MaterialExtensions: no material at index " + std::to_string(index) + " of " +
                           std::to_string(materials.size()) + ".");
        return;
    }
    change(*materials[static_cast<std::size_t>(index)]);
}

}  // namespace

void MaterialExtensions::ChangeColor(const Materials& materials, engine::Color c, int index) {
    ForSelected(materials, index, [&](engine::Material& m) { m.SetColor(c); });
}

void MaterialExtensions::ColorLerp(const Materials& materials, engine::Color endColor, float t,
                                   std::optional<engine::Color> fromColor, int index) {
    // Clamped once, before the loop, so the result cannot overshoot either end colour.
    t = engine::Mathf::Clamp01(t);
    ForSelected(materials, index, [&](engine::Material& m) {
        // Read per material, so without fromColor each one starts from its present colour and
        // repeated calls compound: a channel at 0 heading for 1 with t = 0.5 becomes 0.5, then
        // 0.75. Pass fromColor when t itself runs from 0 to 1 over a fade.
        const engine::Color start = fromColor.value_or(m.color);
        m.SetColor(start + (endColor - start) * t);
    });
}

// These four change the graphic in place and leave its other channels alone, unlike
// ColorExtensions, which returns a changed copy.
void UIExtensions::SetColorR(engine::Graphic& graphic, float value) { graphic.color.r = value; }
void UIExtensions::SetColorG(engine::Graphic& graphic, float value) { graphic.color.g = value; }
void UIExtensions::SetColorB(engine::Graphic& graphic, float value) { graphic.color.b = value; }
void UIExtensions::SetColorA(engine::Graphic& graphic, float value) { graphic.color.a = value; }

void ParticleExtensions::ChangeColor(engine::ParticleSystem& particles, engine::Color c) { particles.startColor = c; }

}  // namespace Tavik::Helpers
