#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/IPointerHandler.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::scenes {

// What a press on a control sounds and looks like. Put it on the object that takes the press
// (a Button's, or an invisible catcher behind a HoldButton that stops taking hits when it is
// off). A press the control takes plays `acceptedSound`; a refused press (the button is not
// interactable, or `refuses` says so) shakes `shakeTarget` sideways, flashes `flash` red, shows
// `reason` for a moment and plays "refused", so a tap without the money never looks like no tap.
// Animations run on real time.
class PressFeedback : public engine::Behaviour, public engine::IPointerHandler {
public:
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeAmplitude = 18.0f;  // canvas units
    static constexpr float kShakeHz = 22.0f;
    static constexpr float kFlashAlpha = 0.7f;
    static constexpr float kReasonSeconds = 1.4f;

    engine::Ref<engine::Button> button;  // refused while not interactable
    std::function<bool()> refuses;       // refused while true; checked before `button`
    engine::Ref<engine::RectTransform> shakeTarget;
    engine::Ref<engine::Image> flash;          // alpha 0 while idle
    engine::Ref<engine::GameObject> reason;    // shown for kReasonSeconds after a refusal
    std::string_view acceptedSound = "click";  // a string literal; empty for silence

    // Whether a press now would be refused.
    bool WouldRefuse() const;
    // The refusal feedback, as a refused press gives it.
    void Refuse();
    int refusalCount() const { return refusals_; }
    bool isShaking() const { return shakeLeft_ > 0; }
    float flashAlpha() const;
    // The sideways offset of the shake now, canvas units.
    float shakeOffset() const;

    bool HandlesPointerEvent(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEventType type, engine::PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    void SetShakeOffset(float offset);
    void SetFlash(float alpha);

    float shakeLeft_ = 0;   // seconds
    float reasonLeft_ = 0;  // seconds
    glm::vec2 home_{0, 0};  // the target's place before the shake
    bool pressAccepted_ = false;
    int refusals_ = 0;
};

// Puts a PressFeedback on `button` with a red flash over it and, when `reasonText` is given, a
// note shown above it on a refusal ("NOT ENOUGH DIAMONDS"). Call once the button's own
// children are built, so the flash draws over them.
PressFeedback& AddPressFeedback(engine::Button& button, std::string_view acceptedSound = "click",
                                const char* reasonText = nullptr);
// The same for a control that stops taking hits while it is off (a HoldButton): a transparent
// catcher behind `face` takes the presses that fall through and refuses them.
PressFeedback& AddRefusalCatcher(engine::Image& face, const char* reasonText);

}  // namespace game::scenes
