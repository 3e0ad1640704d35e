#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A floating on-screen stick. A press inside the zone (this object's RectTransform unless set)
// that no user-interface graphic takes makes the base appear under the finger; dragging moves
// the knob up to the base's radius. Direction() is the knob's offset over that radius: each
// component in -1..1, length at most 1; zero and the base hidden when released.
// The base and knob are Images that take no pointer hits (set up by SetParts).
// A press in the zone that a graphic did take (a panel over the game) is remembered while it is
// held: once no graphic lies under the point it landed on any more (the panel closed), the stick
// takes that press, its base where the finger landed, so the first drag after a panel closes
// moves the character. A press on a control that stays on screen never becomes a stick.
class Joystick : public Behaviour {
public:
    float handleRange = 1.0f;  // knob travel as a share of the base's radius
    float deadZone = 0.0f;     // shorter directions read as zero (share of the radius)
    bool hideWhenReleased = true;

    RectTransform* zone() const;
    void SetZone(RectTransform* rect) { zone_ = rect; }
    // The base (shown where the press lands) and the knob (its child). Hides the base when
    // hideWhenReleased and makes both ignore pointer hits.
    void SetParts(RectTransform* baseRect, RectTransform* knobRect);
    RectTransform* baseRect() const { return base_.get(); }
    RectTransform* knobRect() const { return knob_.get(); }

    glm::vec2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool isHeld() const { return held_; }

    void Update() override;
    void OnDisable() override { Release(); }

private:
    void Press(glm::vec2 screenPoint);
    void Drag(glm::vec2 screenPoint);
    void Release();
    float Radius() const;
    // The held press a graphic took: true when that graphic is gone from under its point.
    bool TakenPressFreed() const;

    Ref<RectTransform> zone_;
    Ref<RectTransform> base_;
    Ref<RectTransform> knob_;
    glm::vec2 direction_{0, 0};
    bool held_ = false;
    bool pressTakenByUi_ = false;  // a press in the zone went to a graphic and is still held
    glm::vec2 takenPressPoint_{0, 0};
};

}  // namespace engine
