/*
 * Moves the content by drag, wheel, glide, spring-back or a normalized position. Bounds of view
 * and content are both measured in the viewport's local space, and CalculateOffset() turns them
 * into the correction that brings the content back inside. Pointer events only start, follow and
 * end a drag; LateUpdate() handles the wheel, the spring and the glide, and samples the velocity
 * while a drag runs. All these moves end in SetContentPosition(), which holds locked axes still
 * and notifies listeners.
 */
#include "platform/ui/ScrollRect.h"

#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/RectMask.h"

namespace engine {
namespace {

// How far content dragged past its bounds actually moves: less and less as it goes further.
float RubberDelta(float overStretching, float viewSize) {
    // Avoids dividing by zero. The result stays below viewSize: in a view of 100, a stretch of 100
    // gives 1 - 1 / 1.55, about 35 units.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// Critically damped spring toward `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* rect) {
    viewport_ = rect;
    if (rect && !rect->gameObject().GetComponent<RectMask>()) rect->gameObject().AddComponent<RectMask>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = viewport();
    if (!view) return {};
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = viewport();
    const RectTransform* c = content_.get();
    if (!view || !c) return {};
    std::array<glm::vec3, 4> corners;
    c->GetWorldCorners(corners);
    Bounds b;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Going through world space takes in the content's own scale and rotation; the result is
        // the axis-aligned box around the four corners.
        const glm::vec2 p(view->transform().InverseTransformPoint(corners[i]));
        b.min = i == 0 ? p : glm::min(b.min, p);
        b.max = i == 0 ? p : glm::max(b.max, p);
    }
    // Content smaller than the view behaves as if it filled it, growing around its pivot, so
    // that it rests where its pivot says instead of sliding freely.
    const Bounds view2 = ViewBounds();
    const glm::vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 300 high, content 100 high and pivot y 1, the excess of 200 all goes below,
        // so the content rests against the top.
        const float excess = view2.size()[axis] - b.size()[axis];
        if (excess <= 0) continue;
        b.min[axis] -= excess * pivot[axis];
        b.max[axis] += excess * (1 - pivot[axis]);
    }
    return b;
}

// Returns the extra move needed to stay in bounds if the content first moved by `delta`; zero when
// it would fit, on a locked axis, or when Unrestricted.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        // For a view of 0..100 and content of 0..300, delta 20 leaves a gap at the low edge and
        // gives -20, while delta -220 leaves one at the high edge and gives 20. The 0.001 margin
        // keeps rounding from counting as a gap.
        const float minOffset = view.min[axis] - (content.min[axis] + delta[axis]);
        const float maxOffset = view.max[axis] - (content.max[axis] + delta[axis]);
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.size()[axis] - view.size()[axis];
    if (hidden <= 0) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, 200 units are hidden and the result is 50 /
    // 200 = 0.25.
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || std::isnan(value)) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.size()[axis] - view.size()[axis];
    // The inverse of NormalizedPosition(): 0.25 with 200 hidden units puts the content's low edge
    // 50 below the view's. The shift is then applied relative to where that edge is now.
    const float wantedMin = view.min[axis] - value * hidden;
    glm::vec2 position = c->anchoredPosition();
    const float shift = wantedMin - content.min[axis];
    if (std::fabs(shift) <= 0.01f) return;
    position[axis] += shift;
    SetContentPosition(position);
    velocity_[axis] = 0;
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
    RectTransform* c = content_.get();
    if (!c) return;
    const glm::vec2 current = c->anchoredPosition();
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    // An unchanged position returns here without an event. Otherwise the event follows the write,
    // so listeners read the new position.
    if (anchored == current) return;
    c->SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

bool ScrollRect::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::InitializePotentialDrag || type == PointerEventType::BeginDrag ||
           type == PointerEventType::Drag || type == PointerEventType::EndDrag;
}

void ScrollRect::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    switch (type) {
        case PointerEventType::InitializePotentialDrag:
            velocity_ = {0, 0};  // a touch stops a glide
            break;
        case PointerEventType::BeginDrag: BeginDrag(data); break;
        case PointerEventType::Drag: Drag(data); break;
        case PointerEventType::EndDrag: dragging_ = false; break;
        default: break;
    }
}

void ScrollRect::BeginDrag(const PointerEventData& data) {
    const RectTransform* view = viewport();
    if (!view || !content_) return;
    // Starts from the pointer's place now, not from pressPosition, so the distance covered before
    // the drag began causes no jump. On failure the drag does not start.
    if (!RectTransform::ScreenPointToLocalPoint(view->transform(), data.position, pointerStartLocal_)) return;
    contentStart_ = content_->anchoredPosition();
    previousPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollRect::Drag(const PointerEventData& data) {
    const RectTransform* view = viewport();
    RectTransform* c = content_.get();
    if (!dragging_ || !view || !c) return;
    glm::vec2 local;
    if (!RectTransform::ScreenPointToLocalPoint(view->transform(), data.position, local)) return;
    // Measured from the start of the drag instead of adding up steps, so corrections at the edges
    // do not build up and the content returns when the pointer does.
    glm::vec2 position = contentStart_ + (local - pointerStartLocal_);
    const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = ViewBounds().size();
        // The offset has already put the content at its edge; this lets part of the stretch back
        // out. In a view of 100, an offset of -20 gives a rubber delta of about -9.9, so the
        // content shows 9.9 units past the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    const float dt = Time::unscaledDeltaTime();
    if (!c || dt <= 0) return;
    // Runs before the offset is taken, so the spring and glide below work from the position the
    // wheel left.
    if (!dragging_) ApplyWheel(*c);
    const glm::vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        glm::vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The glide's speed is passed in and updated, so content that runs past an edge
                // slows and turns back without a jolt.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, half a second
                // leaves about 0.37 of the speed, however many frames it took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        // Trims the glide at the edge before the position is written.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const glm::vec2 moved = (c->anchoredPosition() - previousPosition_) / dt;
        // Blends in part of each frame's speed, about a fifth at 0.02 s, so one jerky frame does
        // not set the glide. Holding still before release lets the velocity fade.
        velocity_ = Mathf::Lerp(velocity_, moved, dt * 10);
    }
    previousPosition_ = c->anchoredPosition();
}

void ScrollRect::ApplyWheel(RectTransform& content) {
    const glm::vec2 notches = Input::scrollDelta();
    if (notches == glm::vec2(0)) return;
    const RectTransform* view = viewport();
    if (!view || !view->ContainsScreenPoint(Input::mousePosition())) return;
    // Wheel away from the player shows what is further up, so the content moves down (y is up);
    // likewise right shows what is further right. Clamped to the bounds, since a wheel has no
    // release for an elastic view to spring back from.
    const glm::vec2 delta = -notches * wheelStep;
    glm::vec2 position = content.anchoredPosition() + delta;
    // With 50 units left above the view, a notch of 120 would go 70 too far; the offset of 70
    // leaves a move of 50.
    position += CalculateOffset(position - content.anchoredPosition());
    velocity_ = {0, 0};
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    // Drag events after this are ignored until a new BeginDrag, and a view enabled again does not
    // resume its glide.
    dragging_ = false;
    velocity_ = {0, 0};
}

}  // namespace engine
