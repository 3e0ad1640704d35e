#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;
class Transform;

// Turns the primary pointer into user-interface events, once per frame in Update. Put one in
// each scene that has controls; game code finds it with EventSystem::Of(scene).
//
// A press hits the topmost graphic with raycastTarget under the pointer: canvases by
// sortingOrder (higher first), within a canvas later siblings before earlier ones and children
// before their parent; inactive objects, disabled graphics and points outside a RectMask
// (a scroll view's viewport) are skipped. The press then goes, through the hit object's
// parents, to the first handler of each event type:
//   down: PointerDown, InitializePotentialDrag;
//   motion past pixelDragThreshold (or any motion when the drag handler asked for no
//   threshold): BeginDrag, then Drag on every move; a drag taken by another object than the
//   pressed one sends it PointerUp and cancels the click;
//   up: PointerUp to the pressed object, PointerClick when the pointer is still over it, EndDrag.
// A press that hits no graphic goes through to the world: see IsPointerOverGameObject.
class EventSystem : public Behaviour {
public:
    float pixelDragThreshold = 10.0f;  // screen pixels

    // The first active EventSystem of `scene`, or nullptr. No allocation.
    static EventSystem* Of(const Scene& scene);
    // The one of the active scene.
    static EventSystem* current();

    // Whether a user-interface graphic is under the pointer now (world input should ignore the
    // pointer then). Valid whichever component asks first in the frame.
    bool IsPointerOverGameObject();
    bool pointerOverUI() { return IsPointerOverGameObject(); }
    // Whether the press in progress began over a graphic (so a drag that left it still
    // belongs to the interface).
    bool pressStartedOverUI() const { return pointer_.pressed && pressStartedOverUI_; }

    // The topmost hit-target graphic at a screen point, or nullptr.
    Graphic* RaycastGraphic(glm::vec2 screenPoint) const;
    const PointerEventData& pointer() const { return pointer_; }

    // Sends `type` to every handler of it on `target` (not its parents). False when none took it.
    static bool Execute(GameObject* target, PointerEventType type, PointerEventData& data);
    // The first object from `start` up through its parents with a handler of `type`.
    static GameObject* FindHandler(GameObject* start, PointerEventType type);
    // Execute on FindHandler(start, type); returns the object that took it.
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& data);

    void Update() override;
    void OnDisable() override;

private:
    void PointerPressed(glm::vec2 position);
    void PointerMoved(glm::vec2 position);
    void PointerReleased(glm::vec2 position);
    void CancelPress();
    static Graphic* HitBelow(const Transform& t, glm::vec2 screenPoint);

    PointerEventData pointer_;
    bool pressStartedOverUI_ = false;
    std::int64_t overUiFrame_ = -1;
    glm::vec2 overUiPosition_{0, 0};
    bool overUi_ = false;
};

}  // namespace engine
