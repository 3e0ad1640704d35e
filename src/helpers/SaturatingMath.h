#pragma once

#include <limits>
#include <type_traits>

namespace Tavik::Helpers {

// Integer addition that stops at the type's limits instead of overflowing. Saved numbers can be
// anything a damaged or edited save holds, so arithmetic on them must never wrap (a wrapped coin
// balance or card count is lost progress, and signed overflow is undefined behaviour).
template <typename T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>, "SaturatingAdd is for integers");
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a + b, kept within [low, high] (low <= high), without overflowing on the way.
template <typename T>
constexpr T SaturatingAddClamped(T a, T b, T low, T high) {
    const T sum = SaturatingAdd(a, b);
    return sum < low ? low : (sum > high ? high : sum);
}

}  // namespace Tavik::Helpers
