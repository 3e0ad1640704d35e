/*
 * Keeps pending method calls in a flat list that Schedule fills and RunDue drains by due time.
 * Cancelling only clears an entry's live flag, so indices stay put and Schedule can reuse the
 * slot. The rising order number breaks ties and marks which entries are too new for the current
 * pass.
 */
#include "platform/core/DelayedCalls.h"

#include <limits>

#include "platform/core/Component.h"

namespace engine {

void DelayedCalls::Schedule(Component& owner, Thunk thunk, const std::array<unsigned char, 16>& method, double dueTime,
                            double repeatSeconds) {
    Call call{owner.instanceId(), &owner, thunk, method, dueTime, repeatSeconds, nextOrder_++, true};
    for (Call& slot : calls_) {
        if (!slot.live) {
            slot = call;
            return;
        }
    }
    calls_.push_back(call);
}

void DelayedCalls::Cancel(ObjectId owner) {
    for (Call& c : calls_)
        if (c.live && c.owner == owner) c.live = false;
}

// Comparing all 16 bytes works because MethodBytes zeroes those the member pointer does not fill.
void DelayedCalls::Cancel(ObjectId owner, const std::array<unsigned char, 16>& method) {
    for (Call& c : calls_)
        if (c.live && c.owner == owner && c.method == method) c.live = false;
}

bool DelayedCalls::IsPending(ObjectId owner) const {
    for (const Call& c : calls_)
        if (c.live && c.owner == owner) return true;
    return false;
}

bool DelayedCalls::IsPending(ObjectId owner, const std::array<unsigned char, 16>& method) const {
    for (const Call& c : calls_)
        if (c.live && c.owner == owner && c.method == method) return true;
    return false;
}

void DelayedCalls::RunDue(double now) {
    // Picks the earliest due call each time, so calls scheduled by a call run in due order
    // too; a call scheduled during this pass for "now" waits for the next frame.
    const std::uint64_t lastOrder = nextOrder_;
    for (;;) {
        std::size_t best = std::numeric_limits<std::size_t>::max();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (!c.live || c.dueTime > now || c.order >= lastOrder) continue;
            if (best == std::numeric_limits<std::size_t>::max() || c.dueTime < calls_[best].dueTime ||
                (c.dueTime == calls_[best].dueTime && c.order < calls_[best].order))
                best = i;
        }
        if (best == std::numeric_limits<std::size_t>::max()) return;
        // A copy, because the called method may schedule more and so reallocate the list or
        // overwrite this slot.
        Call call = calls_[best];
        if (call.repeat > 0) {
            // Repeats count from the due time, not from now, so they do not drift. The fresh order
            // number limits an entry to one run per pass: due at 1.0 with repeat 0.5 and now 2.2,
            // it runs once and is next due at 1.5.
            calls_[best].dueTime += call.repeat;
            calls_[best].order = nextOrder_++;
        } else {
            calls_[best].live = false;
        }
        // Checked before target is used, since that raw pointer dangles once the owner is gone.
        if (!ObjectRegistry::Resolve(call.owner)) {  // the owner was destroyed
            calls_[best].live = false;
            continue;
        }
        call.thunk(*call.target, call.method);
    }
}

std::size_t DelayedCalls::PendingCount() const {
    std::size_t n = 0;
    for (const Call& c : calls_) n += c.live ? 1 : 0;
    return n;
}

}  // namespace engine
