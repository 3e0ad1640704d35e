#include "scenes/shaft/WorldAnchor.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game::scenes {

void WorldAnchor::LateUpdate() {
    if (!rect_) rect_ = engine::Ref<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>());
    engine::RectTransform* rect = rect_.get();
    engine::Transform* at = target.get();
    engine::Camera* cam = camera.get();
    if (!rect || !at || !cam) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(at->position() + worldOffset);
    const engine::Canvas* c = canvas.get();
    const float scale = c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
    // Behind the camera the projection flips, and a hidden or shrunk-away target (a closed
    // zone) takes its label with it: park the element off screen instead.
    const bool shown = screen.z > 0 && at->gameObject().activeInHierarchy() && at->lossyScale().x > 0.05f;
    glm::vec2 point = shown ? glm::vec2(screen.x, screen.y) / scale : glm::vec2(-10000, -10000);
    if (shown) point.y = std::min(point.y, HighestPivot(*rect, scale) / scale);
    rect->SetAnchoredPosition(point);
}

float WorldAnchor::HighestPivot(const engine::RectTransform& rect, float scale) const {
    const engine::RectTransform* other = keepBelow.get();
    if (!other || !other->gameObject().activeInHierarchy()) return std::numeric_limits<float>::infinity();
    // Both rectangles in screen pixels, y up; this one's height at its scale of this frame (a
    // pop-in animation swells it past its laid-out size).
    const float otherBottom = other->ScreenRect().y;
    const float aboveCentre = rect.ScreenRect().height * (1.0f - rect.pivot().y);
    return otherBottom - aboveCentre - kKeepBelowGap * scale;
}

}  // namespace game::scenes
