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
    for (RectTransform* part : {baseRect, knobRect})
        if (part)
            if (Graphic* g = part->gameObject().GetComponent<Graphic>()) g->raycastTarget = false;
    if (baseRect && hideWhenReleased && !held_) baseRect->gameObject().SetActive(false);
}

float Joystick::Radius() const {
    const RectTransform* b = base_.get();
    if (!b) return 0;
    return b->rect().width * 0.5f * handleRange;
}

void Joystick::Update() {
    if (Input::GetMouseButtonDown(0) && !held_) {
        const glm::vec2 p = Input::mousePosition();
        const RectTransform* z = zone();
        EventSystem* es = EventSystem::Of(scene());
        const bool takenByUi = es && es->IsPointerOverGameObject();
        if (z && z->ContainsScreenPoint(p) && !takenByUi) Press(p);
    }
    if (!held_) return;
    if (Input::GetMouseButton(0))
        Drag(Input::mousePosition());
    else
        Release();
}

void Joystick::Press(glm::vec2 screenPoint) {
    RectTransform* b = base_.get();
    if (!b) return;
    held_ = true;
    b->gameObject().SetActive(true);
    if (const Transform* parent = b->transform().parent()) {
        glm::vec2 local;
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
    if (length > 1) dir /= length;
    if (length < deadZone) dir = {0, 0};
    direction_ = dir;
    if (RectTransform* k = knob_.get()) k->SetAnchoredPosition(dir * radius);
}

void Joystick::Release() {
    held_ = false;
    direction_ = {0, 0};
    if (RectTransform* k = knob_.get()) k->SetAnchoredPosition({0, 0});
    if (RectTransform* b = base_.get(); b && hideWhenReleased && !b->gameObject().isDestroyed())
        b->gameObject().SetActive(false);
}

}  // namespace engine
