#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Transform;
}  // namespace engine

namespace game::scenes {

// The floor side of a zone's gauge: grows the pad's inner disc with the zone's slider (the
// FillLoader's gauge, 0 to 1), so the fill reads on the floor as well as over it, and pulses
// the ring while the zone waits for the character.
class ZonePad : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> gauge;
    engine::Ref<engine::Transform> fill;  // scaled on x and z with the gauge
    engine::Ref<engine::Transform> ring;  // pulses while the gauge is empty
    // The gauge's fill image: hidden while empty, since a sliced bar of width 0 still draws its
    // rounded ends.
    engine::Ref<engine::Image> gaugeFill;

    void LateUpdate() override;
};

}  // namespace game::scenes
