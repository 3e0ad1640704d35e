/*
 * Polls the primary mouse button and position in Update and turns them into press, move and
 * release steps that share one record, pointer_. A press looks down the canvas trees for the
 * graphic under the pointer, then climbs from its object to the nearest handler of each event
 * type. The press and drag targets found then are stored, and the later steps send to them instead
 * of to whatever lies under the pointer by that time. Release and cancel both clear the stored
 * targets, so a new press starts from nothing.
 */
#include "platform/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// FindHandler and Execute share this test, so a disabled or destroyed component neither receives
// an event nor stops the climb to a parent that could take it.
IPointerHandler* HandlerOf(Component& c, PointerEventType type) {
    auto* h = dynamic_cast<IPointerHandler*>(&c);
    if (!h || c.isDestroyed() || !c.isActiveAndEnabled() || !h->HandlesPointerEvent(type)) return nullptr;
    return h;
}

}  // namespace

EventSystem* EventSystem::Of(const Scene& scene) { return scene.FindObjectOfType<EventSystem>(); }

EventSystem* EventSystem::current() {
    Scene* active = Scene::Active();
    return active ? Of(*active) : nullptr;
}

// A null target is allowed and counts as not taken, so callers need not check first. Each
// component is tested right before its call, so one that an earlier handler has just disabled is
// passed over.
bool EventSystem::Execute(GameObject* target, PointerEventType type, PointerEventData& data) {
    if (!target) return false;
    bool taken = false;
    // By index and re-reading the size: a handler may add components to its own object.
    const auto& components = target->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (IPointerHandler* h = HandlerOf(*components[i], type)) {
            h->OnPointerEvent(type, data);
            taken = true;
        }
    }
    return taken;
}

// Only searches and sends nothing. The start object itself is tried first, so the nearest handler
// wins over its parents.
GameObject* EventSystem::FindHandler(GameObject* start, PointerEventType type) {
    if (!start) return nullptr;
    for (Transform* t = &start->transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (const auto& c : go.components())
            if (HandlerOf(*c, type)) return &go;
    }
    return nullptr;
}

GameObject* EventSystem::ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& data) {
    GameObject* handler = FindHandler(start, type);
    if (handler) Execute(handler, type, data);
    return handler;
}

// Walks depth first. Each early nullptr cuts off the whole subtree: nothing below an inactive
// object, a disabled canvas or a mask that the point misses can be hit. A mask without a
// RectTransform does not clip.
Graphic* EventSystem::HitBelow(const Transform& t, glm::vec2 screenPoint) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyed()) return nullptr;
    if (const Canvas* c = go.GetComponent<Canvas>(); c && !c->enabled()) return nullptr;
    if (const RectMask* mask = go.GetComponent<RectMask>(); mask && mask->enabled()) {
        const RectTransform* rt = go.GetComponent<RectTransform>();
        if (rt && !rt->ContainsScreenPoint(screenPoint)) return nullptr;
    }
    // Later siblings and children draw over earlier ones and their parent: test them first.
    const auto& children = t.children();
    for (std::size_t i = children.size(); i-- > 0;)
        if (Graphic* hit = HitBelow(*children[i], screenPoint)) return hit;
    // Reached only when no child was hit. This object's own rectangle plays no part in the child
    // tests, so a child that sticks out of it can still be hit unless a RectMask cuts it off.
    Graphic* g = go.GetComponent<Graphic>();
    return (g && g->Raycast(screenPoint)) ? g : nullptr;
}

Graphic* EventSystem::RaycastGraphic(glm::vec2 screenPoint) const {
    CanvasRegistry* registry = scene().FindSystem<CanvasRegistry>();
    if (!registry) return nullptr;
    Graphic* hit = nullptr;
    registry->VisitTopmostFirst([&](Canvas& canvas) {
        // A nested canvas is skipped because HitBelow reaches it through its root's tree, in the
        // root's order. Returning false moves on to the next canvas; true ends the visit.
        if (!canvas.isActiveAndEnabled() || canvas.isDestroyed() || !canvas.isRootCanvas()) return false;
        hit = HitBelow(canvas.transform(), screenPoint);
        return hit != nullptr;
    });
    return hit;
}

bool EventSystem::IsPointerOverGameObject() {
    const std::int64_t frame = Time::frameCount();
    const glm::vec2 position = Input::mousePosition();
    // The answer is kept for one frame and one position, so repeated questions cost one raycast.
    // An interface change later in the frame shows from the next frame, or after a press drops the
    // answer.
    if (frame != overUiFrame_ || position != overUiPosition_) {
        overUi_ = RaycastGraphic(position) != nullptr;
        overUiFrame_ = frame;
        overUiPosition_ = position;
    }
    return overUi_;
}

// Press, move and release are handled in this order, so a button that goes down and up within one
// frame still gives its down, up and click events.
void EventSystem::Update() {
    const glm::vec2 position = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        if (pointer_.pressed) PointerReleased(pointer_.position);  // a release we never saw
        PointerPressed(position);
    }
    if (pointer_.pressed) PointerMoved(position);
    // The held state is checked as well as the up event, so a press also ends when the up event
    // was missed.
    if (pointer_.pressed && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) PointerReleased(position);
    if (!pointer_.pressed) pointer_.position = position;
}

void EventSystem::PointerPressed(glm::vec2 position) {
    // Clears the delta, drag flag and threshold choice that the previous press left behind.
    pointer_ = PointerEventData{};
    pointer_.pressed = true;
    pointer_.position = pointer_.pressPosition = position;
    pointer_.eligibleForClick = true;

    Graphic* graphic = RaycastGraphic(position);
    GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
    pressStartedOverUI_ = hit != nullptr;
    overUiFrame_ = -1;
    pointer_.pointerCurrentRaycast = hit;
    pointer_.rawPointerPress = hit;

    GameObject* press = ExecuteHierarchy(hit, PointerEventType::PointerDown, pointer_);
    // When nothing takes PointerDown, the nearest click handler becomes the pressed object, so a
    // control that handles only clicks can still be clicked.
    if (!press) press = FindHandler(hit, PointerEventType::PointerClick);
    pointer_.pointerPress = press;
    GameObject* drag = FindHandler(hit, PointerEventType::Drag);
    pointer_.pointerDrag = drag;
    // Sent before any motion is measured, so the drag handler can still turn useDragThreshold off.
    if (drag) Execute(drag, PointerEventType::InitializePotentialDrag, pointer_);
}

void EventSystem::PointerMoved(glm::vec2 position) {
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    GameObject* drag = pointer_.pointerDrag.get();
    if (!drag) return;
    if (!pointer_.dragging) {
        // Measured from the press point, not from the last frame, so slow motion adds up. With a
        // threshold of 10, a press at (100, 100) starts to drag at (106, 108), which is exactly 10
        // away.
        const float moved = glm::length(position - pointer_.pressPosition);
        const bool started = pointer_.useDragThreshold ? moved >= pixelDragThreshold : moved > 0;
        if (!started) return;
        Execute(drag, PointerEventType::BeginDrag, pointer_);
        pointer_.dragging = true;
        GameObject* press = pointer_.pointerPress.get();
        if (press && press != drag) {
            // The drag belongs to someone else (a scroll view around a button): the press ends
            // without a click.
            Execute(press, PointerEventType::PointerUp, pointer_);
            pointer_.eligibleForClick = false;
            pointer_.pointerPress.Reset();
        }
        // The first Drag follows BeginDrag in the same frame and carries only this frame's delta,
        // not the way covered since the press.
        Execute(drag, PointerEventType::Drag, pointer_);
        return;
    }
    if (pointer_.delta != glm::vec2(0)) Execute(drag, PointerEventType::Drag, pointer_);
}

// The flags and targets are cleared last, so handlers of PointerUp, PointerClick and EndDrag still
// see the press as it was.
void EventSystem::PointerReleased(glm::vec2 position) {
    pointer_.position = position;
    GameObject* press = pointer_.pointerPress.get();
    Execute(press, PointerEventType::PointerUp, pointer_);
    Graphic* graphic = RaycastGraphic(position);
    GameObject* now = graphic ? &graphic->gameObject() : nullptr;
    pointer_.pointerCurrentRaycast = now;
    // Compares click handlers, not the graphics hit: pressing a button's label and letting go over
    // its background still clicks, as both climb to the same button.
    if (press && pointer_.eligibleForClick && FindHandler(now, PointerEventType::PointerClick) == press)
        Execute(press, PointerEventType::PointerClick, pointer_);
    if (pointer_.dragging) Execute(pointer_.pointerDrag.get(), PointerEventType::EndDrag, pointer_);
    pointer_.pressed = false;
    pointer_.dragging = false;
    pointer_.pointerPress.Reset();
    pointer_.pointerDrag.Reset();
}

// Gives the pressed and dragged objects their closing events without a click. It does nothing when
// no press is in progress, so OnDisable can call it at any time.
void EventSystem::CancelPress() {
    if (!pointer_.pressed) return;
    Execute(pointer_.pointerPress.get(), PointerEventType::PointerUp, pointer_);
    if (pointer_.dragging) Execute(pointer_.pointerDrag.get(), PointerEventType::EndDrag, pointer_);
    pointer_.pressed = false;
    pointer_.dragging = false;
    pointer_.pointerPress.Reset();
    pointer_.pointerDrag.Reset();
}

void EventSystem::OnDisable() { CancelPress(); }

}  // namespace engine
