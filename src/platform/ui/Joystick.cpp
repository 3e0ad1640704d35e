/*
 * Runs a stick from the polled mouse state: Update waits for a press in the zone, follows it with
 * Drag while the button is held, and resets everything through Release. Drag measures in the
 * base's local space, so Press must place the base first. SetParts has to supply a base, or no
 * press is ever held.
 */
#include "platform/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace engine {

RectTransform* Joystick::zone() const {
    if (RectTransform* z = zone_.get()) return z;
    return GetComponent<RectTransform>();
}

void Joystick::SetParts(RectTransform* baseRect, RectTransform* knobRect) {
    base_ = baseRect;
    knob_ = knobRect;
    // The parts lie under the finger, so as hit targets they would make the stick's own press
    // count as one on the interface.
    for (RectTransform* part : {baseRect, knobRect})
        if (part)
            if (Graphic* g = part->gameObject().GetComponent<Graphic>()) g->raycastTarget = false;
    if (baseRect && hideWhenReleased && !held_) baseRect->gameObject().SetActive(false);
}

float Joystick::Radius() const {
    const RectTransform* b = base_.get();
    if (!b) return 0;
    // A base 200 wide with handleRange 0.8 gives a radius of 80.
    return b->rect().width * 0.5f * handleRange;
}

void Joystick::Update() {
    if (Input::GetMouseButtonDown(0) && !held_) {
        pressTakenByUi_ = false;
        const glm::vec2 p = Input::mousePosition();
        const RectTransform* z = zone();
        EventSystem* es = EventSystem::Of(scene());
        const bool takenByUi = es && es->IsPointerOverGameObject();
        if (z && z->ContainsScreenPoint(p)) {
            if (!takenByUi)
                Press(p);
            else {
                pressTakenByUi_ = true;
                takenPressPoint_ = p;
            }
        }
    } else if (pressTakenByUi_ && !held_) {
        if (!Input::GetMouseButton(0))
            pressTakenByUi_ = false;
        else if (TakenPressFreed()) {
            // The base goes where the finger landed, so the way it has dragged since counts.
            pressTakenByUi_ = false;
            // The Drag further down in this same Update then measures from that point to where the
            // finger is now.
            Press(takenPressPoint_);
        }
    }
    // A press accepted above falls through to here, so it is dragged or released in the same
    // frame.
    if (!held_) return;
    if (Input::GetMouseButton(0))
        Drag(Input::mousePosition());
    else
        Release();
}

bool Joystick::TakenPressFreed() const {
    const EventSystem* es = EventSystem::Of(scene());
    return !es || es->RaycastGraphic(takenPressPoint_) == nullptr;
}

void Joystick::Press(glm::vec2 screenPoint) {
    RectTransform* b = base_.get();
    if (!b) return;
    held_ = true;
    b->gameObject().SetActive(true);
    if (const Transform* parent = b->transform().parent()) {
        glm::vec2 local;
        // When the point cannot be converted, the base appears where it last was. Its z is kept,
        // so only its place in the plane changes.
        if (RectTransform::ScreenPointToLocalPoint(*parent, screenPoint, local)) {
            const float z = b->transform().localPosition().z;
            b->transform().SetLocalPosition({local, z});
        }
    }
    Drag(screenPoint);
}

void Joystick::Drag(glm::vec2 screenPoint) {
    RectTransform* b = base_.get();
    const float radius = Radius();
    glm::vec2 local;
    if (!b || radius <= 0 || !RectTransform::ScreenPointToLocalPoint(b->transform(), screenPoint, local)) {
        direction_ = {0, 0};
        return;
    }
    glm::vec2 dir = local / radius;
    const float length = glm::length(dir);
    // With radius 80, a local point (120, 160) gives (1.5, 2) of length 2.5, cut to (0.6, 0.8),
    // and the knob goes to (48, 64). The dead zone is compared with the uncut length, and inside
    // it the knob stays centred too.
    if (length > 1) dir /= length;
    if (length < deadZone) dir = {0, 0};
    direction_ = dir;
    if (RectTransform* k = knob_.get()) k->SetAnchoredPosition(dir * radius);
}

// Also runs from OnDisable, with or without a held press, so it must be harmless to repeat.
// Forgetting the taken press keeps a stick that is enabled again from picking up an old one.
void Joystick::Release() {
    held_ = false;
    pressTakenByUi_ = false;
    direction_ = {0, 0};
    if (RectTransform* k = knob_.get()) k->SetAnchoredPosition({0, 0});
    if (RectTransform* b = base_.get(); b && hideWhenReleased && !b->gameObject().isDestroyed())
        b->gameObject().SetActive(false);
}

}  // namespace engine
