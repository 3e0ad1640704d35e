#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

// Implemented by components that take pointer events from the EventSystem. The event goes to
// the first object, from the hit graphic up through its parents, with an active and enabled
// component that handles the type.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

}  // namespace engine
