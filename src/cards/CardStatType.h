#pragma once

namespace Tavik::Cards {

// The stats a card has, as a bit set: a card with damage and duration is damage | duration.
enum class CardStatType : unsigned {
    none = 0,
    damage = 1,
    defence = 2,
    duration = 4,
    coolDown = 8,
    effect = 16,
    count = 32,
};

constexpr CardStatType operator|(CardStatType a, CardStatType b) {
    return static_cast<CardStatType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CardStatType operator&(CardStatType a, CardStatType b) {
    return static_cast<CardStatType>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when every bit of `wanted` is in `set`.
constexpr bool HasAll(CardStatType set, CardStatType wanted) { return (set & wanted) == wanted; }

}  // namespace Tavik::Cards
