/*
 * Turns pointer events into a repeating action and keeps the button's picture in step with it. A
 * press starts a coroutine that invokes onClick, and a release stops it. ButtonValues holds the
 * pressed and interactable flags, from which the look is chosen.
 */
#include "level/HoldButton.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace game {

// ----- ButtonValues -----

void HoldButton::ButtonValues::Show(const engine::SpriteRef& sprite, engine::Color tint) {
    engine::Image* target = image.get();
    if (!target) return;
    // An empty sprite keeps the current picture, so a state may differ by tint alone.
    if (!sprite.empty()) target->SetSprite(sprite);
    target->SetTint(tint);
}

void HoldButton::ButtonValues::Down() {
    isPressed = true;
    Show(pressedImage, pressedTint);
}

void HoldButton::ButtonValues::Up() {
    isPressed = false;
    if (interactable)
        Show(normalImage, normalTint);
    else
        Show(disabledImage, disabledTint);
}

void HoldButton::ButtonValues::SetInteractable(bool value) {
    if (engine::Image* target = image.get()) target->raycastTarget = value;
    interactable = value;
    // Disabled wins over pressed; a button enabled again during a press returns to the pressed
    // look.
    if (!value)
        Show(disabledImage, disabledTint);
    else if (isPressed)
        Show(pressedImage, pressedTint);
    else
        Show(normalImage, normalTint);
}

// ----- HoldButton -----

void HoldButton::Awake() {
    // An image set beforehand is kept; otherwise the one on this object is used.
    if (!buttonValues.image) buttonValues.image = GetComponent<engine::Image>();
    buttonValues.SetInteractable(buttonValues.interactable);  // the first look matches the flag
}

void HoldButton::OnHoldBegin() {
    if (!buttonValues.interactable) return;
    if (holdStarted_) StopCoroutine(holdRoutine);  // never two repeaters on one button
    holdRoutine = StartCoroutine(HoldEnum());
    holdStarted_ = true;
    buttonValues.Down();
}

void HoldButton::OnHoldEnd() {
    // A release with no press ever accepted, such as on a disabled button, changes nothing.
    if (!holdStarted_) return;
    StopCoroutine(holdRoutine);
    buttonValues.Up();
}

bool HoldButton::isHolding() const { return holdStarted_ && scene().routines().IsRunning(holdRoutine); }

engine::Routine HoldButton::HoldEnum() {
    onClick.Invoke();
    co_await engine::WaitForSeconds{kFirstRepeatDelay};
    // Checked after each wait, so a release within the first 0.25 s leaves a single action. Held
    // for 0.5 s, the button acts at about 0, 0.25, 0.35 and 0.45 s.
    while (engine::Input::GetMouseButton(0) && buttonValues.interactable) {
        onClick.Invoke();
        co_await engine::WaitForSeconds{kRepeatInterval};
    }
}

bool HoldButton::HandlesPointerEvent(engine::PointerEventType type) const {
    return type == engine::PointerEventType::PointerDown || type == engine::PointerEventType::PointerUp;
}

void HoldButton::OnPointerEvent(engine::PointerEventType type, engine::PointerEventData&) {
    if (type == engine::PointerEventType::PointerDown)
        OnHoldBegin();
    else if (type == engine::PointerEventType::PointerUp)
        OnHoldEnd();
}

void HoldButton::OnDisable() {
    // Clears the pressed flag, so the button doesn't come back looking held.
    if (buttonValues.isPressed) buttonValues.Up();
}

}  // namespace game
