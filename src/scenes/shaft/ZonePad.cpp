#include "scenes/shaft/ZonePad.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace game::scenes {

void ZonePad::LateUpdate() {
    const engine::Slider* slider = gauge.get();
    const float value = slider ? slider->normalizedValue() : 0.0f;
    if (engine::Transform* f = fill.get()) {
        const float s = 0.05f + 0.95f * value;  // a dot remains so the empty pad shows its centre
        f->SetLocalScale({s, 1, s});
    }
    if (engine::Image* bar = gaugeFill.get()) bar->SetEnabled(value > 0.01f);
    if (engine::Transform* r = ring.get()) {
        // A slow breath (1.6 s period) while empty, inward only: the ring's full size is the edge of
        // what counts. Steady while the character fills it.
        const float pulse = value > 0 ? 1.0f : 0.97f + 0.03f * std::sin(engine::Time::unscaledTime() * 3.9f);
        r->SetLocalScale({pulse, 1, pulse});
    }
}

}  // namespace game::scenes
