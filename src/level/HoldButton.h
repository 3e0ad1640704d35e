#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Event.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/SpriteRef.h"

namespace engine {
class Image;
}

namespace game {

// A press-and-hold button: acts once when pressed, again 0.25 s later, then every 0.1 s while
// the primary pointer stays down and the button stays interactable. Waits are in scaled time,
// so at time scale 0 a held button does not repeat. Put it on the object whose Image takes the
// press; it takes pointer-down and pointer-up from the EventSystem itself.
class HoldButton : public engine::Behaviour, public engine::IPointerHandler {
public:
    // Seconds from the press to the second action, and between later actions.
    static constexpr float kFirstRepeatDelay = 0.25f;
    static constexpr float kRepeatInterval = 0.1f;

    // The look of the button in its three states, and whether it takes presses.
    struct ButtonValues {
        engine::Ref<engine::Image> image;
        engine::SpriteRef normalImage;
        engine::SpriteRef pressedImage;
        engine::SpriteRef disabledImage;
        // Tints laid over the image's colour in each state, so that one procedural sprite can
        // still look pressed or greyed out.
        engine::Color normalTint = engine::Color::white();
        engine::Color pressedTint{0.78f, 0.78f, 0.78f, 1};
        engine::Color disabledTint{0.55f, 0.55f, 0.6f, 1};
        bool interactable = true;
        bool isPressed = false;

        void Down();
        void Up();
        // Also decides whether the image takes pointer hits at all.
        void SetInteractable(bool value);

    private:
        void Show(const engine::SpriteRef& sprite, engine::Color tint);
    };

    ButtonValues buttonValues;
    engine::Event<> onClick;

    bool interactable() const { return buttonValues.interactable; }
    void SetInteractable(bool value) { buttonValues.SetInteractable(value); }

    // Pointer down: starts the repeating actions (the first one at once) when interactable.
    void OnHoldBegin();
    // Pointer up: stops the repeats and shows the released look, if a press ever started them.
    void OnHoldEnd();
    // A single action, as a plain click would give.
    void OnClick() { onClick.Invoke(); }
    bool isHolding() const;

    bool HandlesPointerEvent(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEventType type, engine::PointerEventData& data) override;
    void Awake() override;
    // Deactivation ends the repeats with the object's routines; the look follows.
    void OnDisable() override;

private:
    engine::Routine HoldEnum();

    engine::RoutineHandle holdRoutine;
    bool holdStarted_ = false;  // a press has started a routine at least once
};

}  // namespace game
