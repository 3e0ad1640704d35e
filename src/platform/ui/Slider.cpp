/*
 * Keeps a value inside a range and shows it by moving the anchors of a fill and a handle. Value
 * and range changes go through Set(), which clamps, stores, redraws and then notifies. Pointer
 * input takes the same path: FollowPointer() turns a screen point into a share of the track and
 * hands it to SetNormalizedValue().
 */
#include "platform/ui/Slider.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"

namespace engine {

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

float Slider::ClampValue(float value) const {
    if (std::isnan(value)) {
        Log::Warning("Slider: value is not a number; keeping " + std::to_string(value_) + ".");
        // A NaN differs even from itself, so storing one would make every later comparison in
        // Set() report a change.
        return value_;
    }
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    const bool changed = v != value_;
    value_ = v;
    // Redraws even when the value is the same, since the range may have changed: 5 in 0..10 sits
    // at 0.5, but in 0..20 at 0.25. Listeners run last and see the new state.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }
void Slider::SetNormalizedValue(float normalized) {
    Set(Mathf::Lerp(minValue_, maxValue_, Mathf::Clamp01(normalized)), true);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Setting 5 on a range of 0..1 gives 1..5, and a value of 0 then becomes 1 and notifies.
    if (maxValue_ < minValue_) {
        Log::Warning("Slider: minimum above maximum; swapping them.");
        std::swap(minValue_, maxValue_);
    }
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    if (maxValue_ < minValue_) {
        Log::Warning("Slider: maximum below minimum; swapping them.");
        std::swap(minValue_, maxValue_);
    }
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::SetDirection(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

int Slider::Axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        glm::vec2 lo{0, 0}, hi{1, 1};
        // At a share of 0.25 the fill spans 0..0.25, or 0.75..1 when reversed. The other axis
        // stays fully stretched.
        if (Reversed())
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        glm::vec2 lo{0, 0}, hi{1, 1};
        // Equal anchors leave no span along the axis, so the handle's length there comes from its
        // sizeDelta alone.
        lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::FollowPointer(glm::vec2 screenPoint) {
    // The track is the area the handle or fill moves in; the slider itself when there is none.
    const RectTransform* track = GetComponent<RectTransform>();
    if (const RectTransform* h = handleRect_.get(); h && h->parentRect())
        track = h->parentRect();
    else if (const RectTransform* f = fillRect_.get(); f && f->parentRect())
        track = f->parentRect();
    if (!track) return;
    glm::vec2 local;
    if (!RectTransform::ScreenPointToLocalPoint(track->transform(), screenPoint, local)) return;
    const Rect r = track->rect();
    const int axis = Axis();
    const float length = r.size()[axis];
    if (length <= 0) return;
    // On a track 200 long starting at -100, a pointer at -50 gives 0.25, or 0.75 when reversed.
    // Points past the ends give 0 or 1.
    float n = Mathf::Clamp01((local[axis] - r.min()[axis]) / length);
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

bool Slider::HandlesPointerEvent(PointerEventType type) const {
    // BeginDrag and EndDrag are not needed, because each Drag works out the value from the pointer
    // position alone.
    return type == PointerEventType::PointerDown || type == PointerEventType::InitializePotentialDrag ||
           type == PointerEventType::Drag;
}

void Slider::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    if (!interactable) return;
    switch (type) {
        case PointerEventType::PointerDown:
        case PointerEventType::Drag: FollowPointer(data.position); break;
        case PointerEventType::InitializePotentialDrag:
            data.useDragThreshold = false;  // the handle follows the finger from the first pixel
            break;
        default: break;
    }
}

}  // namespace engine
