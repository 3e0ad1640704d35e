#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerHandler.h"

namespace engine {

// A clickable control. A click is a press and a release on the button with no drag taken by
// something else in between (a scroll view that starts dragging cancels it). Tints its target
// graphic (the Graphic on its own object unless set) by state.
class Button : public Behaviour, public IPointerHandler {
public:
    Event<> onClick;
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // A click from code (the bot, keyboard shortcuts): fires onClick when interactable and
    // active. Returns whether it fired.
    bool Click();

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
    bool hasTarget_ = false;
    Ref<Graphic> target_;
};

}  // namespace engine
