/*
 * Answers presses on a control with a sound, or with a shake, flash and note when the press is
 * refused. OnPointerEvent judges the press on pointer down and calls Refuse, which starts two
 * countdowns; Update runs them down and derives the shake offset and flash strength from the time
 * left. OnDisable ends both early and restores the resting state. The two Add functions build the
 * flash and note and wire them to the component.
 */
#include "scenes/kit/PressFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SoundBoard.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

// With no `refuses` callback and no button set, a press counts as accepted.
bool PressFeedback::WouldRefuse() const {
    if (refuses && refuses()) return true;
    const engine::Button* b = button.get();
    return b && !b->interactable();
}

void PressFeedback::Refuse() {
    ++refusals_;
    // The resting place is read only when no shake is running. A second refusal mid-shake would
    // otherwise take the displaced position as home and leave the control off its place.
    if (shakeLeft_ <= 0)
        if (engine::RectTransform* target = shakeTarget.get()) home_ = target->anchoredPosition();
    shakeLeft_ = kShakeSeconds;
    if (engine::GameObject* r = reason.get()) {
        r->SetActive(true);
        reasonLeft_ = kReasonSeconds;
    }
    SetFlash(kFlashAlpha);
    SoundBoard::Play("refused");
}

float PressFeedback::flashAlpha() const {
    const engine::Image* f = flash.get();
    return f && f->gameObject().activeSelf() ? f->color.a : 0.0f;
}

float PressFeedback::shakeOffset() const {
    if (shakeLeft_ <= 0) return 0;
    const float t = kShakeSeconds - shakeLeft_;
    const float fade = shakeLeft_ / kShakeSeconds;
    // A sine whose swing shrinks linearly to nothing. Halfway, at 0.175 s, the fade is 0.5, so the
    // control moves at most 9 units either way.
    return kShakeAmplitude * fade * std::sin(6.2831853f * kShakeHz * t);
}

bool PressFeedback::HandlesPointerEvent(engine::PointerEventType type) const {
    return type == engine::PointerEventType::PointerDown || type == engine::PointerEventType::PointerClick;
}

void PressFeedback::OnPointerEvent(engine::PointerEventType type, engine::PointerEventData&) {
    if (type == engine::PointerEventType::PointerDown) {
        // Decided at the press: the click itself may switch the button off (the last pack bought).
        pressAccepted_ = !WouldRefuse();
        if (!pressAccepted_) Refuse();
        return;
    }
    // The click uses the verdict stored at pointer down, so a refused press stays silent here even
    // if the control has become available since.
    if (type == engine::PointerEventType::PointerClick && pressAccepted_ && !acceptedSound.empty())
        SoundBoard::Play(acceptedSound);
    // Cleared after each click, so another click needs a fresh accepted press before it sounds.
    pressAccepted_ = false;
}

void PressFeedback::Update() {
    if (shakeLeft_ <= 0 && reasonLeft_ <= 0) return;
    const float dt = engine::Time::unscaledDeltaTime();
    if (shakeLeft_ > 0) {
        // Stopping at exactly 0 makes shakeOffset return 0 on the last step, which puts the
        // control back home and turns the flash off in the same frame.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        SetShakeOffset(shakeOffset());
        SetFlash(kFlashAlpha * shakeLeft_ / kShakeSeconds);
    }
    // The note has its own countdown because it outlasts the shake: 1.4 s against 0.35 s.
    if (reasonLeft_ > 0) {
        reasonLeft_ = std::max(0.0f, reasonLeft_ - dt);
        if (reasonLeft_ <= 0)
            if (engine::GameObject* r = reason.get()) r->SetActive(false);
    }
}

void PressFeedback::OnDisable() {
    // A page switched away mid-shake: the control goes back to where it belongs.
    if (shakeLeft_ > 0) SetShakeOffset(0);
    // Both timers are cleared so that nothing resumes halfway when the object is enabled again.
    shakeLeft_ = 0;
    reasonLeft_ = 0;
    SetFlash(0);
    if (engine::GameObject* r = reason.get()) r->SetActive(false);
}

// Only x is taken from the stored home; y is read afresh, so a vertical move made during the shake
// is kept.
void PressFeedback::SetShakeOffset(float offset) {
    engine::RectTransform* target = shakeTarget.get();
    if (!target) return;
    // Exactly home at the end: adding and taking back offsets would drift by rounding.
    target->SetAnchoredPosition({home_.x + offset, target->anchoredPosition().y});
}

void PressFeedback::SetFlash(float alpha) {
    engine::Image* f = flash.get();
    if (!f) return;
    f->color.a = alpha;
    // Near zero alpha the whole object is switched off, and flashAlpha then reports 0.
    f->gameObject().SetActive(alpha > 0.001f);
}

namespace {

engine::Image& Flash(engine::Transform& over) {
    engine::Image& flash = UiKit::Panel(over, "RefusedFlash", Palette::danger);
    // The flash covers the control, so it must not take the pointer hits meant for what lies
    // beneath.
    flash.raycastTarget = false;
    flash.color.a = 0;
    UiKit::Fill(flash.gameObject());
    flash.gameObject().SetActive(false);
    return flash;
}

engine::GameObject* Reason(engine::Transform& over, const char* text) {
    if (!text) return nullptr;
    engine::Image& pill = UiKit::Panel(over, "RefusedReason", Palette::outline);
    pill.raycastTarget = false;
    // Anchored to the control's top centre with its own pivot at the bottom, the note sits 10
    // units above the control.
    UiKit::Place(pill.gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 10}, {440, 64});
    engine::Text& label = UiKit::Label(pill.transform(), "Label", text, 32, Palette::danger);
    label.raycastTarget = false;
    UiKit::Fill(label.gameObject());
    pill.gameObject().SetActive(false);
    return &pill.gameObject();
}

}  // namespace

PressFeedback& AddPressFeedback(engine::Button& button, std::string_view acceptedSound, const char* reasonText) {
    engine::Transform& t = button.transform();
    auto& feedback = button.gameObject().AddComponent<PressFeedback>();
    feedback.button = &button;
    feedback.acceptedSound = acceptedSound;
    feedback.shakeTarget = button.GetComponent<engine::RectTransform>();
    feedback.flash = &Flash(t);
    feedback.reason = Reason(t, reasonText);
    return feedback;
}

PressFeedback& AddRefusalCatcher(engine::Image& face, const char* reasonText) {
    engine::Transform* parent = face.transform().parent();
    // The catcher is a sibling of the face, so it can still take presses when the face does not.
    // The face's rectangle is copied once, here; later changes to its layout do not reach the
    // catcher.
    engine::GameObject& catcher = UiKit::Element(parent ? *parent : face.transform(), "RefusalCatcher");
    auto* faceRect = face.GetComponent<engine::RectTransform>();
    auto* rect = catcher.GetComponent<engine::RectTransform>();
    if (faceRect && rect) {
        rect->SetAnchors(faceRect->anchorMin(), faceRect->anchorMax());
        rect->SetPivot(faceRect->pivot());
        rect->SetAnchoredPosition(faceRect->anchoredPosition());
        rect->SetSizeDelta(faceRect->sizeDelta());
    }
    // Earlier than the face among its siblings, so the face takes every press while it is on.
    catcher.transform().SetSiblingIndex(face.transform().GetSiblingIndex());
    auto& hitArea = catcher.AddComponent<engine::Image>();
    hitArea.color = engine::Color{0, 0, 0, 0};
    auto& feedback = catcher.AddComponent<PressFeedback>();
    // Any press that reaches the catcher has got past the face, so it is refused without asking
    // further.
    feedback.refuses = [] { return true; };
    feedback.acceptedSound = {};
    feedback.shakeTarget = faceRect;
    // The flash and note hang on the face, not the catcher, so they move with it as it shakes.
    feedback.flash = &Flash(face.transform());
    feedback.reason = Reason(face.transform(), reasonText);
    return feedback;
}

}  // namespace game::scenes
