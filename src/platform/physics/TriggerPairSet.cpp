/*
 * Keeps the pairs in a dense array and finds them through a hash index that stores array
 * positions. The two must change together: Mark appends a pair and fills its slot, RemoveAt
 * repairs both, and Rehash rebuilds the index from the array. The index stays at most half full,
 * so a probe always reaches an empty slot and ends.
 */
#include "platform/physics/TriggerPairSet.h"

#include <bit>

namespace engine {

namespace {
constexpr std::size_t kInitialSlots = 512;
}  // namespace

TriggerPairSet::TriggerPairSet() { Rehash(kInitialSlots); }

void TriggerPairSet::Reserve(std::size_t pairs) {
    pairs_.reserve(pairs);
    // Kept at most half full, so that probes stay short.
    const std::size_t slots = std::bit_ceil(pairs * 2);
    // Grows but does not shrink: 300 pairs need 600 slots, rounded up to 1024.
    if (slots > index_.size()) Rehash(slots);
}

std::size_t TriggerPairSet::HashOf(std::uint64_t keyA, std::uint64_t keyB) {
    std::uint64_t h = keyA * 0x9E3779B97F4A7C15ull ^ (keyB + 0x632BE59BD9B4E019ull + (keyA << 6) + (keyA >> 2));
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h);
}

std::size_t TriggerPairSet::SlotOf(std::uint64_t keyA, std::uint64_t keyB) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = HashOf(keyA, keyB) & mask;
    while (index_[slot] != kEmpty) {
        const Pair& p = pairs_[static_cast<std::size_t>(index_[slot])];
        if (p.keyA == keyA && p.keyB == keyB) return slot;
        // The mask wraps the probe from the last slot to slot 0, which works because the size is a
        // power of two.
        slot = (slot + 1) & mask;
    }
    return slot;
}

bool TriggerPairSet::Mark(std::uint64_t keyA, std::uint64_t keyB, Collider* a, Collider* b, std::uint32_t step) {
    std::size_t slot = SlotOf(keyA, keyB);
    if (index_[slot] != kEmpty) {
        pairs_[static_cast<std::size_t>(index_[slot])].seenStep = step;
        return false;
    }
    // With 512 slots, the 257th pair doubles the index. The slot found above belongs to the old
    // layout, so it is looked up again.
    if ((pairs_.size() + 1) * 2 > index_.size()) {
        Rehash(index_.size() * 2);
        slot = SlotOf(keyA, keyB);
    }
    index_[slot] = static_cast<std::int32_t>(pairs_.size());
    pairs_.push_back({keyA, keyB, a, b, step});
    return true;
}

void TriggerPairSet::RemoveAllOf(const Collider* c) {
    for (std::size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].a == c || pairs_[i].b == c)
            RemoveAt(i);
        else
            ++i;
    }
}

// Backward-shift deletion keeps every probe chain unbroken without tombstones; the last dense
// pair then moves into the hole and its slot is pointed at its new place.
void TriggerPairSet::RemoveAt(std::size_t denseIndex) {
    const std::size_t mask = index_.size() - 1;
    std::size_t hole = SlotOf(pairs_[denseIndex].keyA, pairs_[denseIndex].keyB);
    index_[hole] = kEmpty;
    for (std::size_t next = (hole + 1) & mask; index_[next] != kEmpty; next = (next + 1) & mask) {
        const Pair& p = pairs_[static_cast<std::size_t>(index_[next])];
        const std::size_t home = HashOf(p.keyA, p.keyB) & mask;
        // The entry at `next` may fill the hole if its home is not in (hole, next].
        const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        // With the hole at 5 and next at 7, an entry whose home is 6 stays, since its probe does
        // not pass the hole. One with home 5 or 4 must move, or its probe would stop at the empty
        // slot.
        if (homeBetween) continue;
        index_[hole] = index_[next];
        index_[next] = kEmpty;
        hole = next;
    }
    const std::size_t last = pairs_.size() - 1;
    if (denseIndex != last) {
        // SlotOf compares keys through the array, so this lookup has to come before pop_back.
        index_[SlotOf(pairs_[last].keyA, pairs_[last].keyB)] = static_cast<std::int32_t>(denseIndex);
        pairs_[denseIndex] = pairs_[last];
    }
    pairs_.pop_back();
}

void TriggerPairSet::Rehash(std::size_t slots) {
    index_.assign(slots, kEmpty);
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        index_[SlotOf(pairs_[i].keyA, pairs_[i].keyB)] = static_cast<std::int32_t>(i);
}

}  // namespace engine
