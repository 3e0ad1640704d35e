#pragma once

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

// The kinds of pointer event the EventSystem sends, in the order a press produces them.
enum class PointerEventType { PointerDown, InitializePotentialDrag, BeginDrag, Drag, EndDrag, PointerUp, PointerClick };

// What the EventSystem knows about the primary pointer's current press. Positions are screen
// pixels, origin bottom-left.
struct PointerEventData {
    glm::vec2 position{0, 0};
    glm::vec2 pressPosition{0, 0};
    glm::vec2 delta{0, 0};  // pixels moved since the last event
    bool pressed = false;   // a press is in progress
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler may turn this off in InitializePotentialDrag to drag at the first motion
    // (a slider follows the finger at once; a scroll view waits for the threshold).
    bool useDragThreshold = true;
    Ref<GameObject> pointerCurrentRaycast;  // the graphic under the pointer now
    Ref<GameObject> rawPointerPress;        // the graphic hit by the press
    Ref<GameObject> pointerPress;           // the object that took the press (down/up/click)
    Ref<GameObject> pointerDrag;            // the object that takes the drag
};

}  // namespace engine
