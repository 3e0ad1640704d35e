#include "platform/core/IntegerHash.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <unordered_set>

using engine::IntegerHash;

// Noise textures and camera noise are painted from these bits: a changed value changes every
// procedural pattern of the game, so the outputs are pinned.
TEST(IntegerHash, MixGivesTheSameBitsEverywhere) {
    struct Case {
        std::uint32_t in, out;
    };
    constexpr Case cases[] = {
        {0u, 0u},
        {1u, 0x688990C0u},
        {2u, 0xD1132181u},
        {123456789u, 0xA8F1DB88u},
        {0x80000000u, 0xCC4B4124u},
        {0xFFFFFFFFu, 0x6768824Au},
    };
    for (const Case& c : cases) EXPECT_EQ(IntegerHash::Mix(c.in), c.out) << c.in;
    static_assert(IntegerHash::Mix(1u) == 0x688990C0u, "usable in constant expressions");
}

// What the patterns rely on: neighbouring lattice cells get unrelated values. Counters never
// collide, and flipping one input bit flips about half of the output bits.
TEST(IntegerHash, MixSpreadsEveryInputBitOverTheResult) {
    std::unordered_set<std::uint32_t> seen;
    for (std::uint32_t i = 0; i < 65536; ++i) EXPECT_TRUE(seen.insert(IntegerHash::Mix(i)).second) << i;
    for (int bit = 0; bit < 32; ++bit) {
        long flipped = 0;
        constexpr int kSamples = 2000;
        for (std::uint32_t i = 0; i < kSamples; ++i) {
            const std::uint32_t x = i * 2654435761u;
            flipped += std::popcount(IntegerHash::Mix(x) ^ IntegerHash::Mix(x ^ (1u << bit)));
        }
        const double mean = static_cast<double>(flipped) / kSamples;
        EXPECT_NEAR(mean, 16.0, 1.0) << "input bit " << bit;
    }
}
