#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace game::scenes {

// Pins a screen element (this object's RectTransform, anchored bottom-left on an overlay
// canvas) over a point of the world, so gauges, the health bar and the level-up caption stay
// over what they describe as the camera moves. Runs in LateUpdate; create it after the camera
// brain and before the canvas component, so it sees this frame's camera and the canvas lays
// it out in the same frame. Allocation-free.
class WorldAnchor : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    glm::vec3 worldOffset{0, 0, 0};  // metres, world axes
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Canvas> canvas;  // for its scale factor; none: 1

    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game::scenes
