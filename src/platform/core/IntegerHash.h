#pragma once

#include <cstdint>

namespace engine {

// Stateless integer hashing for procedural patterns (the lattices of noise textures, the start
// phases of camera noise): cheap, and the same bits on every compiler and platform, so a pattern
// painted from a seed never changes between builds. Not for anything an attacker may choose.
class IntegerHash {
public:
    // Spreads every bit of `x` over the whole result: xor-shifts and two odd multiplies, a few
    // cycles. A bijection on 32-bit values, so distinct inputs never collide. Mix(0) is 0:
    // callers that hash small counters combine them with a constant first.
    static constexpr std::uint32_t Mix(std::uint32_t x) {
        x ^= x >> 16;
        x *= 0x7FEB352Du;
        x ^= x >> 15;
        x *= 0x846CA68Bu;
        x ^= x >> 16;
        return x;
    }
};

}  // namespace engine
