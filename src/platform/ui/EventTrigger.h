#pragma once

#include <deque>
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/IPointerHandler.h"

namespace engine {

using EventTriggerType = PointerEventType;

// Forwards chosen pointer events on its object to listeners. It takes only the event types that
// have entries, so an EventTrigger for down/up on a button inside a scroll view does not steal
// the view's drag.
class EventTrigger : public Behaviour, public IPointerHandler {
public:
    struct Entry {
        EventTriggerType eventID;
        Event<const PointerEventData&> callback;
    };
    // A deque so that entries keep their addresses while more are added.
    std::deque<Entry> triggers;

    // A new entry for `type` (several entries of one type all run, in order).
    Entry& AddEntry(EventTriggerType type);
    // Adds `listener` to the first entry of `type`, making the entry when there is none.
    int AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> listener);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
};

}  // namespace engine
