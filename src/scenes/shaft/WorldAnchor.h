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
    // A screen element of another canvas that this one must not cover while that one is shown
    // (the level-up caption under the floor-cleared banner, both announced as a ride ends): the
    // pinned element is pushed straight down until its top edge, at its current scale, clears
    // that element's bottom edge. None: the element follows its point alone.
    engine::Ref<engine::RectTransform> keepBelow;

    void LateUpdate() override;

    // The gap kept between the pinned element's top and keepBelow's bottom, in canvas units.
    static constexpr float kKeepBelowGap = 8.0f;

private:
    // The highest the element's pivot may sit, in screen pixels (y up), to keep clear of
    // keepBelow; +infinity when there is nothing to keep clear of.
    float HighestPivot(const engine::RectTransform& rect, float scale) const;

    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game::scenes
