/*
 * Keeps entries that pair an event type with listeners; the same list decides which events the
 * object claims and who is called.
 */
#include "platform/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    triggers.push_back(Entry{type, {}});
    return triggers.back();
}

// The id belongs to that entry's callback. Each callback counts from 1, so ids of different types
// can be equal.
int EventTrigger::AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> listener) {
    for (Entry& e : triggers)
        if (e.eventID == type) return e.callback.AddListener(std::move(listener));
    return AddEntry(type).callback.AddListener(std::move(listener));
}

// An entry without listeners still claims its type.
bool EventTrigger::HandlesPointerEvent(PointerEventType type) const {
    for (const Entry& e : triggers)
        if (e.eventID == type) return true;
    return false;
}

void EventTrigger::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    // By index: a listener may add entries (the deque keeps the running one in place).
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count; ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
}

}  // namespace engine
