#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A multicast callback (a button's onClick, a slider's onValueChanged). Listeners run in the
// order they were added. Safe to change while it runs: a listener added during Invoke first
// runs on the next Invoke, a listener removed during Invoke does not run again, not even later
// in the same Invoke. Adding allocates (set-up time); Invoke does not.
template <class... Args>
class Event {
public:
    using ListenerId = int;
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; ids are never reused within one event.
    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId_++;
        if (listener) listeners_.push_back({id, std::move(listener), true});
        return id;
    }

    // False when `id` is not (or no longer) a listener of this event.
    bool RemoveListener(ListenerId id) {
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i].id != id || !listeners_[i].live) continue;
            Drop(i);
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        for (std::size_t i = listeners_.size(); i-- > 0;) Drop(i);
    }

    int listenerCount() const {
        int n = 0;
        for (const auto& l : listeners_) n += l.live ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        // A deque keeps element addresses stable under push_back, so a listener that adds
        // another cannot move the one that is running.
        const std::size_t count = listeners_.size();
        ++invokeDepth_;
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i)
            if (listeners_[i].live) listeners_[i].call(args...);
        if (--invokeDepth_ == 0 && hasDead_) Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener call;
        bool live;
    };

    void Drop(std::size_t i) {
        if (invokeDepth_ > 0) {  // erasing now would shift the entries being walked
            listeners_[i].live = false;
            hasDead_ = true;
        } else {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.live; });
        hasDead_ = false;
    }

    std::deque<Entry> listeners_;
    ListenerId nextId_ = 1;
    int invokeDepth_ = 0;
    bool hasDead_ = false;
};

}  // namespace engine
