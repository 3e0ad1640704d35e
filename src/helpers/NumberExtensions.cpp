#include "helpers/NumberExtensions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>

namespace Tavik::Helpers {

namespace {

// Significant decimal digits a value is known to before it is rounded for display: what single
// and double precision hold. Rounding in two steps (first to these digits, then to the shown
// decimal) makes 1150 / 1000 in float (1.1499999762) read 1.2K, as the decimal 1.15 a person
// sees, rather than 1.1K from its binary tail.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

constexpr std::uint64_t kPow10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL};

struct Band {
    std::uint64_t bound;  // lower bound, also the divisor
    char letter;
};

constexpr Band kBands32[] = {{1000000000ULL, 'B'}, {1000000ULL, 'M'}, {1000ULL, 'K'}};
constexpr Band kBandsSigned64[] = {{1000000000000000000ULL, 'S'}, {1000000000000000ULL, 'Q'}, {1000000000000ULL, 'T'},
                                   {1000000000ULL, 'B'},          {1000000ULL, 'M'},          {1000ULL, 'K'}};
// The unsigned form names 1e15 A (its own letter since it first shipped) and 1e18 S like the
// signed form; a second B there would make 1e18 read the same as 1e9.
constexpr Band kBandsUnsigned64[] = {{1000000000000000000ULL, 'S'}, {1000000000000000ULL, 'A'}, {1000000000000ULL, 'T'},
                                     {1000000000ULL, 'B'},          {1000000ULL, 'M'},          {1000ULL, 'K'}};

template <std::size_t N>
const Band* FindBand(const Band (&bands)[N], std::uint64_t value) {
    for (const Band& band : bands)
        if (value >= band.bound) return &band;
    return nullptr;
}

// Number of digits before the decimal point of a non-negative magnitude (0 below 1).
template <typename F>
int IntegerDigits(F magnitude) {
    int digits = 0;
    while (digits < 18 && magnitude >= static_cast<F>(kPow10[digits])) ++digits;
    return digits;
}

// |magnitude| in units of 10^-decimals, rounded for display: first to `precision` significant
// digits, then to `decimals` places, halves away from zero both times. Exact: the binary value
// m * 2^e is scaled by a power of ten in 128-bit integers, so no step adds its own rounding.
// Meant for magnitudes below 1e4 (all this file needs); decimals is 0 or 1.
template <typename F>
std::uint64_t RoundForDisplay(F magnitude, int precision, int decimals) {
    if (!(magnitude > 0)) return 0;
    int exponent = 0;
    const F fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
    constexpr int mantissaBits = std::numeric_limits<F>::digits;
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, mantissaBits));
    const int shift = mantissaBits - exponent;  // magnitude = mantissa / 2^shift

    // Keep `kept` decimal places in the first step: `precision` significant digits in all.
    const int kept = precision - IntegerDigits(magnitude);
    if (kept <= decimals) return static_cast<std::uint64_t>(std::llround(magnitude * kPow10[decimals]));

    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPow10[kept];
    unsigned __int128 digits;
    if (shift <= 0)
        digits = scaled << -shift;
    else if (shift >= 127)
        digits = 0;
    else
        digits = (scaled + (static_cast<unsigned __int128>(1) << (shift - 1))) >> shift;

    const std::uint64_t unit = kPow10[kept - decimals];
    return static_cast<std::uint64_t>((digits + unit / 2) / unit);
}

char DecimalSeparator() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

// Builds "<whole>[<sep><tenth>]<letter>" from a count of tenths.
std::string Compose(std::uint64_t tenths, bool keepZeroTenth, char letter) {
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, tenths / 10).ptr;
    const auto tenth = static_cast<char>('0' + tenths % 10);
    if (keepZeroTenth || tenth != '0') {
        *end++ = DecimalSeparator();
        *end++ = tenth;
    }
    *end++ = letter;
    return std::string(buffer, end);
}

template <typename Integer>
std::string Whole(Integer value) {
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The float below 1000 (or negative) rounded to a whole number.
std::string WholeFloat(float o) {
    if (std::isnan(o)) return "NaN";
    if (std::isinf(o)) return o < 0 ? "-Infinity" : "Infinity";
    const float magnitude = std::fabs(o);
    // Whole floats this large have no fraction left to round; print their exact value.
    if (magnitude >= 1e15f) {
        char buffer[64];
        const int length = std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(o));
        return std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
    }
    const std::uint64_t rounded = RoundForDisplay(magnitude, kFloatDigits, 0);
    if (o < 0 && rounded != 0) return Whole(-static_cast<std::int64_t>(rounded));
    return Whole(rounded);
}

}  // namespace

std::string NumberExtensions::ToOneDecimalString(float o, bool dropZeroTenth) {
    if (std::isnan(o) || std::isinf(o)) return WholeFloat(o);
    const float magnitude = std::fabs(o);
    if (magnitude >= 1e4f) {  // past what RoundForDisplay is meant for; exact halves are rare here
        char buffer[64];
        const int length =
            std::snprintf(buffer, sizeof buffer, dropZeroTenth && magnitude == std::trunc(magnitude) ? "%.0f" : "%.1f",
                          static_cast<double>(o));
        std::string text(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos) text[dot] = DecimalSeparator();
        return text;
    }
    const std::uint64_t tenths = RoundForDisplay(magnitude, kFloatDigits, 1);
    char buffer[32];
    char* end = buffer;
    if (o < 0 && tenths != 0) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, tenths / 10).ptr;
    const auto tenth = static_cast<char>('0' + tenths % 10);
    if (!dropZeroTenth || tenth != '0') {
        *end++ = DecimalSeparator();
        *end++ = tenth;
    }
    return std::string(buffer, end);
}

std::string NumberExtensions::ToUnitString(float o) {
    // NaN fails this test and is shown whole (as "NaN"); +infinity is capped like any huge value.
    if (!(o >= 1000.0f)) return WholeFloat(o);
    // Truncate toward zero into int32, capping values that do not fit (2^31 and up).
    const std::int32_t truncated =
        o >= 2147483648.0f ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(o);
    const Band* band = FindBand(kBands32, static_cast<std::uint64_t>(truncated));
    const float quotient = static_cast<float>(truncated) / static_cast<float>(band->bound);
    return Compose(RoundForDisplay(quotient, kFloatDigits, 1), false, band->letter);
}

std::string NumberExtensions::ToUnitString(std::int32_t o) {
    if (o < 1000) return Whole(o);
    const Band* band = FindBand(kBands32, static_cast<std::uint64_t>(o));
    const float quotient = static_cast<float>(o) / static_cast<float>(band->bound);
    return Compose(RoundForDisplay(quotient, kFloatDigits, 1), false, band->letter);
}

std::string NumberExtensions::ToUnitString(std::uint32_t o) {
    if (o < 1000) return Whole(o);
    const Band* band = FindBand(kBands32, o);
    const double quotient = static_cast<double>(o) / static_cast<double>(band->bound);
    return Compose(RoundForDisplay(quotient, kDoubleDigits, 1), false, band->letter);
}

std::string NumberExtensions::ToUnitString(std::int64_t o) {
    if (o < 1000) return Whole(o);
    const Band* band = FindBand(kBandsSigned64, static_cast<std::uint64_t>(o));
    const double quotient = static_cast<double>(o) / static_cast<double>(band->bound);
    return Compose(RoundForDisplay(quotient, kDoubleDigits, 1), false, band->letter);
}

std::string NumberExtensions::ToUnitString(std::uint64_t o) {
    if (o < 1000) return Whole(o);
    const Band* band = FindBand(kBandsUnsigned64, o);
    const double quotient = static_cast<double>(o) / static_cast<double>(band->bound);
    return Compose(RoundForDisplay(quotient, kDoubleDigits, 1), true, band->letter);
}

}  // namespace Tavik::Helpers
