#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A scroll view: dragging moves `content` inside `viewport` (this object's RectTransform when
// none is set), which clips pointer hits. After release the content glides on with its velocity,
// slowing by decelerationRate per second, and an Elastic view springs back inside its bounds.
// The mouse wheel scrolls the view under the pointer. Motion runs on unscaled time, so a paused
// game still scrolls.
class ScrollRect : public Behaviour, public IPointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back (smoothing time)
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float wheelStep = 120;            // canvas units the content moves per mouse-wheel notch
    // Normalized position after every move.
    Event<glm::vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rect) { content_ = rect; }
    RectTransform* viewport() const;
    // Also puts a RectMask on the viewport, so hidden content takes no pointer hits.
    void SetViewport(RectTransform* rect);

    glm::vec2 velocity() const { return velocity_; }  // canvas units per second
    void SetVelocity(glm::vec2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    // 0 shows the content's bottom (left) edge, 1 its top (right) edge.
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    glm::vec2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0, 0};
        glm::vec2 max{0, 0};
        glm::vec2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentPosition(glm::vec2 anchored);
    void BeginDrag(const PointerEventData& data);
    void Drag(const PointerEventData& data);
    void ApplyWheel(RectTransform& content);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    glm::vec2 velocity_{0, 0};
    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0, 0};
    glm::vec2 contentStart_{0, 0};
    glm::vec2 previousPosition_{0, 0};
};

}  // namespace engine
