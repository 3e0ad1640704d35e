#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A value between minValue and maxValue shown by a fill and a handle, and set by pressing or
// dragging along the slider. The fill's anchors span the filled share of its parent (the fill
// area); the handle's anchors sit at the value's point in its parent (the handle area).
class Slider : public Behaviour, public IPointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Listeners get the new value; they run only when the value actually changes.
    Event<float> onValueChanged;
    bool interactable = true;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    Direction direction() const { return direction_; }
    // 0 at minValue, 1 at maxValue; 0 when the range is empty.
    float normalizedValue() const;

    // Clamped to the range (rounded with wholeNumbers); notifies when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float normalized);
    // A range with max below min is swapped, with a warning. The value is re-clamped (notifying).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetDirection(Direction value);

    RectTransform* fillRect() const { return fillRect_.get(); }
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void FollowPointer(glm::vec2 screenPoint);
    int Axis() const;
    bool Reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
