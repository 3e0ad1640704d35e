#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// The trigger pairs that touch, kept from step to step: each step marks the pairs it finds, and
// the pairs it did not mark have ended. Keys are the colliders' instance ids (smaller first), so
// the order of events built from it does not depend on addresses. An open-addressed hash index
// over a dense array: marking costs one probe, nothing is sorted, and nothing allocates until
// the set outgrows what Reserve made room for.
class TriggerPairSet {
public:
    struct Pair {
        std::uint64_t keyA = 0;
        std::uint64_t keyB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint32_t seenStep = 0;
    };

    TriggerPairSet();

    // Room for `pairs` touching pairs without growing.
    void Reserve(std::size_t pairs);
    std::size_t size() const { return pairs_.size(); }
    std::size_t capacity() const { return index_.size() / 2; }

    // Notes that a and b (keyA < keyB) touch during `step`; true when they did not touch before.
    bool Mark(std::uint64_t keyA, std::uint64_t keyB, Collider* a, Collider* b, std::uint32_t step);

    // Removes every pair not marked during `step`, handing each to `ended` first, except the
    // pairs for which `unchanged(pair)` holds: those were not looked at and still touch.
    template <class Unchanged, class Ended>
    void RemoveUnmarked(std::uint32_t step, Unchanged&& unchanged, Ended&& ended) {
        for (std::size_t i = 0; i < pairs_.size();) {
            if (pairs_[i].seenStep == step || unchanged(pairs_[i])) {
                ++i;
                continue;
            }
            ended(pairs_[i]);
            RemoveAt(i);  // the last pair moves into i: look at i again
        }
    }
    // Removes every pair that has `c` on either side, without events.
    void RemoveAllOf(const Collider* c);

private:
    static constexpr std::int32_t kEmpty = -1;
    static std::size_t HashOf(std::uint64_t keyA, std::uint64_t keyB);
    std::size_t SlotOf(std::uint64_t keyA, std::uint64_t keyB) const;  // the pair's slot, or an empty one
    void RemoveAt(std::size_t denseIndex);
    void Rehash(std::size_t slots);

    std::vector<Pair> pairs_;
    std::vector<std::int32_t> index_;  // slot → index into pairs_, or kEmpty; size a power of two
};

}  // namespace engine
