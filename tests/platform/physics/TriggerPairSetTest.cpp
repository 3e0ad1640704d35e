#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>

#include "platform/physics/TriggerPairSet.h"

using namespace engine;

namespace {

using Key = std::pair<std::uint64_t, std::uint64_t>;

// Many steps of random marks against a plain map: every pair ends exactly when a step neither
// marks it nor counts it unchanged, and no pair is lost or kept through the hash's deletions and
// growth.
TEST(TriggerPairSetTest, AgreesWithAPlainMapThroughManyStepsAndGrowth) {
    TriggerPairSet set;
    std::map<Key, std::uint32_t> reference;  // pair → step it was last marked
    std::mt19937 random(7);
    std::uniform_int_distribution<int> key(0, 60);  // small key space: pairs recur and collide
    // A fifth of the pairs, a different fifth each step, were not looked at and stay.
    const auto unchanged = [](std::uint64_t keyA, std::uint32_t step) { return (keyA + step) % 5 == 0; };
    for (std::uint32_t step = 1; step <= 120; ++step) {
        const int marks = static_cast<int>(random() % 700);
        for (int m = 0; m < marks; ++m) {
            std::uint64_t a = static_cast<std::uint64_t>(key(random));
            std::uint64_t b = static_cast<std::uint64_t>(key(random)) + 100;
            const bool isNew = set.Mark(a, b, nullptr, nullptr, step);
            const bool wasKnown = reference.count({a, b}) != 0;
            ASSERT_EQ(isNew, !wasKnown) << "step " << step;
            reference[{a, b}] = step;
        }
        set.RemoveUnmarked(
            step, [&](const TriggerPairSet::Pair& p) { return unchanged(p.keyA, step); },
            [&](const TriggerPairSet::Pair& p) {
                auto it = reference.find({p.keyA, p.keyB});
                ASSERT_NE(it, reference.end());
                EXPECT_NE(it->second, step) << "a pair marked this step ended";
                EXPECT_FALSE(unchanged(p.keyA, step)) << "an unchanged pair ended";
            });
        std::erase_if(reference,
                      [&](const auto& entry) { return entry.second != step && !unchanged(entry.first.first, step); });
        ASSERT_EQ(set.size(), reference.size()) << "step " << step;
    }
}

TEST(TriggerPairSetTest, RemovingACollidersPairsLeavesTheOthersFindable) {
    TriggerPairSet set;
    Collider* const gone = reinterpret_cast<Collider*>(0x10);
    Collider* const kept = reinterpret_cast<Collider*>(0x20);
    for (std::uint64_t i = 0; i < 500; ++i) set.Mark(i, 1000 + i, i % 3 == 0 ? gone : kept, kept, 1);
    set.RemoveAllOf(gone);
    EXPECT_EQ(set.size(), 333u);
    for (std::uint64_t i = 0; i < 500; ++i)
        EXPECT_EQ(set.Mark(i, 1000 + i, kept, kept, 2), i % 3 == 0) << i;  // only the removed ones are new
}

TEST(TriggerPairSetTest, ReserveMakesRoomUpFront) {
    TriggerPairSet set;
    set.Reserve(5000);
    EXPECT_GE(set.capacity(), 5000u);
    const std::size_t capacity = set.capacity();
    for (std::uint64_t i = 0; i < 5000; ++i) set.Mark(i, i + 1, nullptr, nullptr, 1);
    EXPECT_EQ(set.capacity(), capacity) << "no growth within the reserved room";
}

}  // namespace
