/*
 * Turns pointer events into press state, clicks and a tint. Changes of state end in ApplyTint,
 * which derives the colour afresh from the current flags.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace engine {

void Button::SetInteractable(bool value) {
    interactable_ = value;
    // Dropping the press keeps the button from looking held when it becomes interactable again.
    if (!value) pressed_ = false;
    ApplyTint();
}

// An explicitly set target that has since been destroyed gives nullptr, not the graphic on this
// object.
Graphic* Button::targetGraphic() const { return hasTarget_ ? target_.get() : GetComponent<Graphic>(); }

void Button::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    hasTarget_ = graphic != nullptr;
    ApplyTint();
}

bool Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

bool Button::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
           type == PointerEventType::PointerClick;
}

void Button::OnPointerEvent(PointerEventType type, PointerEventData&) {
    switch (type) {
        case PointerEventType::PointerDown: pressed_ = interactable_; break;
        case PointerEventType::PointerUp: pressed_ = false; break;
        case PointerEventType::PointerClick: Click(); break;
        default: return;
    }
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled takes precedence over pressed, and pressed over normal.
    g->SetTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
