#pragma once

#include <cstdint>
#include <string>

namespace Tavik::Helpers {

// Short display strings with a magnitude letter: 1500 -> "1.5K", 2000000 -> "2M".
// From 1000 up the value is divided by its band's lower bound (1e3 K, 1e6 M, 1e9 B; the 64-bit
// forms also 1e12 T, 1e15 Q or A, 1e18 S) and shown with one decimal, rounded half away from
// zero; a ".0" is dropped except by the unsigned 64-bit form, which always keeps its decimal.
// The band comes from the unrounded value, so 999999 reads "1000K". Below 1000 (zero and all
// negative values too) the value is shown whole, with no letter and no grouping.
// The decimal separator is that of the global C++ locale. No state; about 40 ns a call, and no
// allocation: every result fits the small-string buffer except whole negative numbers of more
// than 14 digits.
class NumberExtensions {
public:
    // Truncated toward zero to int32 (capped at 2147483647) and divided in single precision.
    static std::string ToUnitString(float o);
    // Divided in single precision.
    static std::string ToUnitString(std::int32_t o);
    // Divided in double precision.
    static std::string ToUnitString(std::uint32_t o);
    // Divided in double precision; bands up to 1e15 Q and 1e18 S.
    static std::string ToUnitString(std::int64_t o);
    // Divided in double precision; bands up to 1e15 A and 1e18 S; always one decimal (1.0K).
    static std::string ToUnitString(std::uint64_t o);

    // One decimal with no letter, rounded half away from zero as a person rounds the decimal
    // they see (2.25 -> "2.3", 1500 -> "1500.0"); with `dropZeroTenth`, "10" rather than "10.0".
    static std::string ToOneDecimalString(float o, bool dropZeroTenth = false);
};

}  // namespace Tavik::Helpers
