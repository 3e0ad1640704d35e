#pragma once

#include <array>
#include <cstring>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Component;

// Delayed calls of a component's methods on scaled time (Component::Invoke). They survive the
// owner's deactivation but not its destruction. Entries are recycled: no allocation per call
// once the list has grown.
class DelayedCalls {
public:
    using Thunk = void (*)(Component&, const std::array<unsigned char, 16>&);

    // `method` holds the bytes of a member-function pointer; `thunk` calls it on the owner.
    void Schedule(Component& owner, Thunk thunk, const std::array<unsigned char, 16>& method, double dueTime,
                  double repeatSeconds);
    void Cancel(ObjectId owner);
    void Cancel(ObjectId owner, const std::array<unsigned char, 16>& method);
    bool IsPending(ObjectId owner) const;
    bool IsPending(ObjectId owner, const std::array<unsigned char, 16>& method) const;

    // Runs every call due at scaled time `now`, in the order of their due times.
    void RunDue(double now);
    std::size_t PendingCount() const;
    void Clear() { calls_.clear(); }
    // Room for `calls` pending at once, so that a scene's busiest moment allocates none.
    void Reserve(std::size_t calls) { calls_.reserve(calls); }

private:
    struct Call {
        ObjectId owner{};
        Component* target = nullptr;
        Thunk thunk = nullptr;
        std::array<unsigned char, 16> method{};
        double dueTime = 0;
        double repeat = 0;  // seconds between repeats; 0 = once
        std::uint64_t order = 0;
        bool live = false;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

template <class T>
std::array<unsigned char, 16> MethodBytes(void (T::*method)()) {
    static_assert(sizeof(method) <= 16, "member pointer larger than expected");
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(method));
    return bytes;
}

}  // namespace engine
