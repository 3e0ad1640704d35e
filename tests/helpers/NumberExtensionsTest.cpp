/*
 * Checks how numbers are turned into short texts with a unit letter, one table per numeric type
 * because the types differ in rounding, limits and letters. Each table goes through the same
 * helper, which calls the overload for its type and compares the text. Two further tests swap the
 * global locale to see the decimal separator change, so they must put the old one back. The last
 * test covers the plain one-decimal format, which has no unit letters.
 */
#include "helpers/NumberExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

using Tavik::Helpers::NumberExtensions;

namespace {

template <typename T>
struct Case {
    T value;
    const char* expected;
};

// T has to be named at the call, since it cannot be deduced from a nested braced list. It also
// decides which ToUnitString overload is tested.
template <typename T>
void ExpectTable(const std::vector<Case<T>>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_EQ(NumberExtensions::ToUnitString(c.value), c.expected);
    }
}

}  // namespace

// Below 1000 the value is rounded to a whole number; from there on it is divided and shown with
// one decimal, and a zero decimal is dropped. 1250 gives 1.25 and so "1.3K", while 1049 gives
// 1.049 and so "1K". Negative values are never scaled.
TEST(NumberExtensionsTest, FloatBandsTruncationAndRounding) {
    ExpectTable<float>({
        {0.0f, "0"},
        {999.0f, "999"},
        {999.4f, "999"},
        {999.6f, "1000"},  // rounds the float itself, below the K band
        {2.5f, "3"},       // halves away from zero
        {-2.5f, "-3"},
        {-0.4f, "0"},  // no "-0"
        {-5000.0f, "-5000"},
        {1000.0f, "1K"},
        {1500.0f, "1.5K"},
        {1250.0f, "1.3K"},
        {1049.0f, "1K"},
        {1050.0f, "1.1K"},  // 1.05f is 1.0499999523 in binary; shown as the decimal it stands for
        {1150.0f, "1.2K"},
        {1999.9f, "2K"},  // truncated to 1999 before scaling
        {1099.99f, "1.1K"},
        {10000.0f, "10K"},
        {100000.0f, "100K"},
        {999999.9f, "1000K"},  // band from the unrounded value
        {2000000.0f, "2M"},
        {123456789.0f, "123.5M"},
        {1000000000.0f, "1B"},
        {2147483648.0f, "2.1B"},  // capped at 2147483647
        {1e20f, "2.1B"},
        {std::numeric_limits<float>::infinity(), "2.1B"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    });
}

// The letter is chosen before rounding, so 999999 is divided to 999.999 and shows as "1000K", not
// "1M". The smallest value prints in full although it has no positive counterpart in the type.
TEST(NumberExtensionsTest, Int32Bands) {
    ExpectTable<std::int32_t>({
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1250, "1.3K"},
        {1049, "1K"},
        {1150, "1.2K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {2000000, "2M"},
        {123456789, "123.5M"},
        {1000000000, "1B"},
        // Single precision: 1049999999 becomes 1050000000 before the division.
        {1049999999, "1.1B"},
        {std::numeric_limits<std::int32_t>::max(), "2.1B"},
        {-5000, "-5000"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    });
}

// The upper half of the unsigned range is kept: the maximum 4294967295 shows as "4.3B", where the
// float form stops at "2.1B".
TEST(NumberExtensionsTest, UInt32Bands) {
    ExpectTable<std::uint32_t>({
        {0u, "0"},
        {999u, "999"},
        {1000u, "1K"},
        {1150u, "1.2K"},
        {1049u, "1K"},
        {999999u, "1000K"},
        {2000000u, "2M"},
        {1000000000u, "1B"},
        {std::numeric_limits<std::uint32_t>::max(), "4.3B"},
    });
}

// The wider range continues past B with T, Q and S, each a thousand times the one before. The
// maximum, about 9.22e18, gives "9.2S".
TEST(NumberExtensionsTest, Int64Bands) {
    ExpectTable<std::int64_t>({
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1250, "1.3K"},
        {1234567, "1.2M"},
        {999999999999LL, "1000B"},
        {1000000000000LL, "1T"},
        {2500000000000000LL, "2.5Q"},
        {1000000000000000000LL, "1S"},
        {std::numeric_limits<std::int64_t>::max(), "9.2S"},
        {-5000, "-5000"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    });
}

// From 1000 up, this overload keeps ".0", so 1000 is "1.0K" and not "1K". It also marks 1e15 with
// A where the signed form uses Q.
TEST(NumberExtensionsTest, UInt64KeepsItsDecimalAndUsesDistinctLetters) {
    ExpectTable<std::uint64_t>({
        {0u, "0"},
        {999u, "999"},
        {1000u, "1.0K"},
        {1500u, "1.5K"},
        {999999u, "1000.0K"},
        {1000000000u, "1.0B"},
        {1000000000000u, "1.0T"},
        {1000000000000000u, "1.0A"},
        {1000000000000000000u, "1.0S"},  // not a second "B"
        {std::numeric_limits<std::uint64_t>::max(), "18.4S"},
    });
}

namespace {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Installs a global locale for the test's duration and puts the previous one back.
class GlobalLocale {
public:
    // std::locale::global returns the locale it replaces, so a single call both installs the new
    // one and saves the old.
    explicit GlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

// Dropping a zero decimal must work with a comma too: the int 1000 still gives "1K", while the
// unsigned 64-bit form keeps "1,0K". The argument types pick the overloads.
void ExpectCommaResults() {
    EXPECT_EQ(NumberExtensions::ToUnitString(1000), "1K");
    EXPECT_EQ(NumberExtensions::ToUnitString(1500), "1,5K");
    EXPECT_EQ(NumberExtensions::ToUnitString(1500.0f), "1,5K");
    EXPECT_EQ(NumberExtensions::ToUnitString(std::int64_t{2500000000000000}), "2,5Q");
    EXPECT_EQ(NumberExtensions::ToUnitString(std::uint64_t{1000}), "1,0K");
    EXPECT_EQ(NumberExtensions::ToUnitString(10000), "10K");
}

}  // namespace

TEST(NumberExtensionsTest, FollowsTheLocaleDecimalSeparator) {
    // The new locale takes ownership of the facet and deletes it with its last copy, so the bare
    // new needs no matching delete.
    GlobalLocale comma(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectCommaResults();
}

TEST(NumberExtensionsTest, FollowsAnInstalledCommaLocale) {
    // Locale names differ between systems, and std::locale throws for one it does not know. The
    // first name that works is tested, and the rest are not tried.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        std::locale named;
        try {
            named = std::locale(name);
        } catch (const std::runtime_error&) {
            continue;
        }
        GlobalLocale installed(named);
        ExpectCommaResults();
        return;
    }
    GTEST_SKIP() << "no comma-decimal locale installed";
}

// What the card panel and the stat rows show: one decimal, halves away from zero on the decimal a
// person reads (printf would give 2.2 for 2.25 and 0.1 for 0.15f), ".0" dropped only on request.
TEST(NumberExtensionsTest, OneDecimalRoundsHalvesAwayFromZero) {
    // The flag acts only on a zero tenth: 10 becomes "10", but 11.5 keeps its decimal. Large
    // values are not shortened, and -0.04 rounds to zero and loses its sign.
    const struct {
        float value;
        bool dropZeroTenth;
        const char* shown;
    } cases[] = {
        {2.25f, false, "2.3"},  {0.15f, false, "0.2"},        {-2.25f, false, "-2.3"},    {11.5f, true, "11.5"},
        {10.0f, true, "10"},    {10.0f, false, "10.0"},       {1500.0f, false, "1500.0"}, {0.04f, false, "0.0"},
        {-0.04f, false, "0.0"}, {12345.5f, false, "12345.5"}, {99999.0f, true, "99999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberExtensions::ToOneDecimalString(c.value, c.dropZeroTenth), c.shown) << c.value;
}
