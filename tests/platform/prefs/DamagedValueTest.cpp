/*
 * Checks how a stored preference's kind is found, how its text is shortened for display, and how
 * the value is copied to a second key and described. The fixture puts a new in-memory store behind
 * the static Prefs calls for each test and puts the former one back afterwards, so keys do not
 * carry over between tests.
 */
#include "platform/prefs/DamagedValue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"

using engine::DamagedValue;
using engine::Prefs;

namespace {

class DamagedValueTest : public ::testing::Test {
protected:
    void SetUp() override { previous = Prefs::SetBackend(&store); }
    // Has to happen before `store` is destroyed with the fixture, or Prefs would be left pointing
    // at a dead object.
    void TearDown() override { Prefs::SetBackend(previous); }
    engine::MemoryPrefs store;
    engine::IPrefsBackend* previous = nullptr;
};

}  // namespace

// The kind is found by asking with two defaults; values equal to a default must not fool it.
TEST_F(DamagedValueTest, KindOfTellsEveryKindApartIncludingValuesEqualToTheProbes) {
    // One read with default 0 returns 0 both for a stored 0 and for an absent key; a second read
    // with another default separates them. Hence the values 0 and 1 in each kind.
    Prefs::SetInt("i0", 0);
    Prefs::SetInt("i1", 1);
    Prefs::SetFloat("f0", 0.f);
    Prefs::SetFloat("f1", 1.f);
    Prefs::SetString("s0", "");
    Prefs::SetString("s1", "1");
    const struct {
        const char* key;
        DamagedValue::Kind kind;
    } cases[] = {{"i0", DamagedValue::Kind::Int},     {"i1", DamagedValue::Kind::Int},
                 {"f0", DamagedValue::Kind::Float},   {"f1", DamagedValue::Kind::Float},
                 {"s0", DamagedValue::Kind::String},  {"s1", DamagedValue::Kind::String},
                 {"none", DamagedValue::Kind::Absent}};
    for (const auto& c : cases) EXPECT_EQ(DamagedValue::KindOf(c.key), c.kind) << c.key;
}

TEST_F(DamagedValueTest, ExcerptsAreShortOneLineAndCutAtACharacterBoundary) {
    // The limit is 40 bytes before the dots: 40 pass unchanged, 41 become 40 plus "...". Line
    // breaks and tabs each turn into one question mark.
    const struct {
        std::string text;
        std::string excerpt;
    } cases[] = {
        {"500", "500"},
        {std::string(40, 'a'), std::string(40, 'a')},
        {std::string(41, 'a'), std::string(40, 'a') + "..."},
        {"line\nbreak\ttab", "line?break?tab"},
        // 39 ASCII bytes, then a two-byte character across the 40-byte cut: left out whole.
        {std::string(39, 'a') + "\xC3\xA9" + "zz", std::string(39, 'a') + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(DamagedValue::Excerpt(c.text), c.excerpt);
}

TEST_F(DamagedValueTest, KeepAsideCopiesAnyKindOnceAndNothingForAnAbsentKey) {
    Prefs::SetFloat("amount", 2.5f);
    EXPECT_EQ(DamagedValue::KeepAside("amount"), "amount.damaged");
    // A float read of another kind returns the default, so getting 2.5 and not 0 shows that the
    // copy kept its kind.
    EXPECT_EQ(Prefs::GetFloat("amount.damaged", 0.f), 2.5f);
    Prefs::SetString("list", "{\"list\":[");
    DamagedValue::KeepAside("list");
    EXPECT_EQ(Prefs::GetString("list.damaged"), "{\"list\":[");
    Prefs::SetInt("level", -3);
    DamagedValue::KeepAside("level");
    EXPECT_EQ(Prefs::GetInt("level.damaged", 0), -3);
    DamagedValue::KeepAside("absent");
    EXPECT_FALSE(Prefs::HasKey("absent.damaged"));
    // Reads the original keys, which are still there after their values were copied aside.
    EXPECT_EQ(DamagedValue::Describe("amount"), "(float) 2.5");
    EXPECT_EQ(DamagedValue::Describe("level"), "(int) -3");
    // Strings are put in quotes, and the quotes inside them are not escaped.
    EXPECT_EQ(DamagedValue::Describe("list"), "\"{\"list\":[\"");
}
