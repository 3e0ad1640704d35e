#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast notification: listeners run synchronously, in the order they were added.
// Adding or removing listeners while the event is being raised is safe: a listener added
// during Invoke first runs on the next Invoke, a removed one does not run again.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++lastId_;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(listener)}));
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : entries_)
            if (e->id == id) e->id = 0;
        if (depth_ == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->id = 0;
        if (depth_ == 0) Compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->id != 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* e = entries_[i].get();  // entries stay put while the vector grows
            if (e->id != 0) e->listener(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
    }
    std::vector<std::unique_ptr<Entry>> entries_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
