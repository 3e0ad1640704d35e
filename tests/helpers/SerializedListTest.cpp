/*
 * Checks the list and array wrappers, mainly how a list is saved to preferences as JSON text and
 * read back. Most tests store a text under a key, load it, and then look at three things together:
 * the elements, the warnings logged, and the copy kept under the key with ".damaged" added. Text
 * that cannot be read as a list gives an empty one, while a single bad entry is replaced in its
 * place so that later entries keep their index. The fixture swaps in a memory store and a log
 * capture for each test.
 */
#include "helpers/SerializedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "helpers/SerializedArray.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"

namespace {

using Tavik::Helpers::SerializedArray;
using Tavik::Helpers::SerializedList;

// Same shape as the card module's saved unit.
struct Unit {
    int id = 0;
    int count = 0;
    int level = 0;
    bool operator==(const Unit&) const = default;
};
// The names given here are also the keys in the saved text, and the expected text below has them
// in the same order.
SHAFTFIRE_JSON_RECORD(Unit, id, count, level)

class SerializedListTest : public ::testing::Test {
protected:
    // Preferences and log are global. Replacing both keeps the tests away from real saved data,
    // and TearDown must hand the earlier ones back before these members are destroyed.
    void SetUp() override {
        previousBackend = engine::Prefs::SetBackend(&store);
        previousCapture = engine::Log::SetCapture(&log);
    }
    void TearDown() override {
        engine::Prefs::SetBackend(previousBackend);
        engine::Log::SetCapture(previousCapture);
    }

    engine::MemoryPrefs store;
    engine::LogCapture log;
    engine::IPrefsBackend* previousBackend = nullptr;
    engine::LogCapture* previousCapture = nullptr;
};

// Compares the raw text, because a save followed by a load would still pass if a key name or the
// layout changed on both sides.
TEST_F(SerializedListTest, SavedTextHasTheExactStoredShape) {
    SerializedList<int> slots;
    slots.Add(4);
    slots.Add(-1);
    slots.Add(-1);
    slots.Save("HeroesEquippedCards");
    EXPECT_EQ(engine::Prefs::GetString("HeroesEquippedCards"), R"({"list":[4,-1,-1]})");

    SerializedList<Unit> units;
    units.Add({0, 2, 1});
    units.Add({1, 0, 0});
    SerializedList<Unit>::SaveStatic(units, "HeroesCardLevels");
    EXPECT_EQ(engine::Prefs::GetString("HeroesCardLevels"),
              R"({"list":[{"id":0,"count":2,"level":1},{"id":1,"count":0,"level":0}]})");

    SerializedList<int> never;
    // A missing key is an ordinary first start: the list is empty, nothing is written and no
    // warning appears. Only the explicit Save creates the key.
    never.Load("never-saved");
    EXPECT_EQ(never.Count(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("never-saved")) << "a load that finds nothing writes nothing";
    never.Save("never-saved");
    EXPECT_EQ(engine::Prefs::GetString("never-saved"), R"({"list":[]})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(SerializedListTest, SaveThenLoadGivesTheSameElementsInOrderAndKeysStayApart) {
    SerializedList<Unit> saved;
    for (int i = 0; i < 5; ++i) saved.Add({i, 10 - i, i % 3});
    saved.Save("a");
    SerializedList<int> other;
    other.Add(7);
    other.Save("b");
    other[0] = 8;
    other.Save("b");  // overwrites

    SerializedList<Unit> loaded;
    loaded.Load("a");
    EXPECT_EQ(*loaded.list, *saved.list);
    SerializedList<Unit> viaStatic;
    SerializedList<Unit>::LoadStatic(viaStatic, "a");
    EXPECT_EQ(*viaStatic.list, *saved.list);
    SerializedList<int> otherLoaded;
    otherLoaded.Load("b");
    EXPECT_EQ(*otherLoaded.list, std::vector<int>{8});
}

// Load puts a new vector behind the wrapper and does not refill the old one, so code that took the
// shared pointer earlier keeps seeing 1, 2, 3.
TEST_F(SerializedListTest, ListTakenBeforeLoadKeepsItsOldContentsAndWrapperNeverCopies) {
    auto handedIn = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    SerializedList<int> wrapper(handedIn);
    wrapper.Add(3);
    EXPECT_EQ(*handedIn, (std::vector<int>{1, 2, 3})) << "the wrapper works on the list it was given";

    std::shared_ptr<std::vector<int>> before = wrapper;
    EXPECT_EQ(before, handedIn);

    SerializedList<int> stored;
    stored.Add(9);
    stored.Save("k");
    wrapper.Load("k");
    // The cast is needed because the comparison of shared pointers is a template, which does not
    // apply the wrapper's conversion by itself.
    EXPECT_NE(static_cast<std::shared_ptr<std::vector<int>>>(wrapper), before);
    EXPECT_EQ(*before, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*wrapper.list, std::vector<int>{9});

    wrapper.Load("absent");  // a new empty list, not the old one cleared
    EXPECT_EQ(wrapper.Count(), 0);
    EXPECT_EQ(*before, (std::vector<int>{1, 2, 3}));
}

TEST_F(SerializedListTest, UnreadableTextGivesAnEmptyListAndAWarningAndStaysStored) {
    const char* texts[] = {"not json", R"({"items":[1,2]})", R"([1,2])", R"({"list":"x"})", R"({"list":[1,2)", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        log.Clear();
        engine::Prefs::SetString("bad", text);
        SerializedList<int> list;
        // The list starts with an element, so a count of 0 shows that the failed load dropped the
        // old contents and did not merely leave an empty list alone.
        list.Add(5);
        list.Load("bad");
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(log.Contains("'bad'", engine::LogLevel::Warning));
        EXPECT_EQ(engine::Prefs::GetString("bad"), text);
        // The copy is replaced on each failed load: every round finds its own text here, not the
        // one from the round before.
        EXPECT_EQ(engine::Prefs::GetString("bad.damaged"), text);  // kept for a later repair

        SerializedList<int> viaStatic;
        viaStatic.Add(5);
        SerializedList<int>::LoadStatic(viaStatic, "bad");
        EXPECT_EQ(viaStatic.Count(), 0);
    }
    // A stored value that is no text at all is no list either.
    engine::Prefs::SetInt("bad", 7);
    SerializedList<int> fromInt;
    fromInt.Load("bad");
    EXPECT_EQ(fromInt.Count(), 0);
    // The copy keeps the stored type as well, so the number can be read back as an int.
    EXPECT_EQ(engine::Prefs::GetInt("bad.damaged"), 7);
}

// A list nested 100,000 deep overflowed the stack on every start (the reader copies entries
// recursively). Nesting deeper than the reader's bound is damaged text: an empty list, one
// warning, the text kept aside; a list at the bound still reads.
TEST_F(SerializedListTest, TextNestedDeeperThanTheBoundIsDamagedAndNeverRecursedInto) {
    // Builds depth brackets around inner, the outermost being the list itself: depth 2 around 4
    // gives {"list":[[4]]}.
    const auto nested = [](int depth, const std::string& inner) {
        return "{\"list\":" + std::string(depth, '[') + inner + std::string(depth, ']') + "}";
    };
    // The surrounding object counts as a level too. With the bound at 32, 32 brackets make 33
    // levels, the smallest text that must be refused; the two larger depths would show any
    // recursion.
    for (int depth : {engine::JsonRecord::kMaxDepth, 20'000, 100'000}) {
        SCOPED_TRACE(depth);
        const std::string text = nested(depth, "");
        log.Clear();
        // Without this, the copy left by the previous depth would still be stored when the check
        // for "deep.damaged" runs.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString("deep", text);
        SerializedList<Unit> units;
        units.Load("deep");
        SerializedList<int> ints;
        ints.Load("deep", -1);
        EXPECT_EQ(units.Count(), 0);
        EXPECT_EQ(ints.Count(), 0);
        // One warning for each of the two loads, whatever the element type.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
        EXPECT_TRUE(log.Contains("nested deeper than 32 levels", engine::LogLevel::Warning));
        EXPECT_EQ(engine::Prefs::GetString("deep.damaged"), text);
        Unit out;
        EXPECT_FALSE(engine::JsonRecord::FromJson(text, out));
    }
    // Within the bound: {"list":[...]} two deep around one entry (a nested array is no int).
    log.Clear();
    engine::Prefs::DeleteAll();
    // 31 brackets and the object make exactly 32 levels, so the text is read. Its single entry is
    // an array, which becomes the -1 given to Load.
    engine::Prefs::SetString("shallow", nested(engine::JsonRecord::kMaxDepth - 1, "4"));
    SerializedList<int> ints;
    ints.Load("shallow", -1);
    ASSERT_EQ(ints.Count(), 1);
    EXPECT_EQ(ints[0], -1);
    EXPECT_FALSE(log.Contains("nested deeper", engine::LogLevel::Warning));
}

// Numbers that do not fit the element type were cast (undefined for 1e10 into an int) or
// narrowed in silence (4294967297 read as 1). Now such an entry reads as the caller's empty
// entry, in its place, with one warning, and the saved text is kept aside.
TEST_F(SerializedListTest, EntriesThatDoNotFitTheElementTypeReadAsTheEmptyEntryInTheirPlace) {
    // A number must fit exactly: 2.9 is not cut to 2, and -2147483649 is refused for being one
    // below the int range. Entries around a bad one keep their position. Several bad entries share
    // one warning that gives their number, as in the row with four.
    const struct {
        const char* text;
        std::vector<int> read;  // with -1 as the empty entry
        const char* warned;     // nullptr: no warning
    } cases[] = {
        {R"({"list":[4,1e10,2]})", {4, -1, 2}, "entry 1: 10000000000.0"},
        {R"({"list":[-2.2e45]})", {-1}, "entry 0: -2.2e+45"},
        {R"({"list":[4294967297,3]})", {-1, 3}, "entry 0: 4294967297"},
        {R"({"list":[2.9]})", {-1}, "entry 0: 2.9"},
        {R"({"list":[-2147483649,2147483647,-2147483648]})", {-1, 2147483647, -2147483648}, "entry 0"},
        {R"({"list":[18446744073709551615]})", {-1}, "entry 0"},
        {R"({"list":[1,"two",null,[3],{"a":1}]})", {1, -1, -1, -1, -1}, "4 entries that do not fit"},
        {R"({"list":[1e400]})", {}, "cannot be read"},  // the parser refuses it: no list at all
        {R"({"list":[3.0,-1.0]})", {3, -1}, "written as floats"},
        {R"({"list":[0,-1,7],"extra":1})", {0, -1, 7}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Prefs::DeleteAll();
        log.Clear();
        engine::Prefs::SetString("slots", c.text);
        SerializedList<int> list;
        list.Load("slots", -1);
        EXPECT_EQ(*list.list, c.read);
        if (c.warned) {
            EXPECT_TRUE(log.Contains(c.warned, engine::LogLevel::Warning));
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        }
        // Whole numbers written as floats, such as 3.0, are warned about but load with their full
        // value. Nothing is lost, so that case alone has a warning and no copy.
        const bool damaged = c.warned && !log.Contains("written as floats");
        EXPECT_EQ(engine::Prefs::HasKey("slots.damaged"), damaged);
        if (damaged) {
            EXPECT_EQ(engine::Prefs::GetString("slots.damaged"), c.text);
        }
    }
}

// One bad member discards its whole record: a count of 1e10, a count given as a string and a
// missing level all leave a default entry with count 0. A count of 5.0 is whole and is accepted as
// 5, still with a warning.
TEST_F(SerializedListTest, ARecordWithAMemberThatDoesNotFitReadsAsTheDefaultRecordInItsPlace) {
    const struct {
        const char* text;
        int count1;  // count of the second entry after the load
    } cases[] = {
        {R"({"list":[{"id":0,"count":1,"level":0},{"id":1,"count":4294967297,"level":0}]})", 0},
        {R"({"list":[{"id":0,"count":1,"level":0},{"id":1,"count":1e10,"level":0}]})", 0},
        {R"({"list":[{"id":0,"count":1,"level":0},{"id":1,"count":2}]})", 0},  // a member missing
        {R"({"list":[{"id":0,"count":1,"level":0},{"id":1,"count":"2","level":0}]})", 0},
        {R"({"list":[{"id":0,"count":1,"level":0},{"id":1,"count":5.0,"level":0}]})", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        engine::Prefs::SetString("units", c.text);
        SerializedList<Unit> units;
        // No empty entry is passed, so a replaced record is a default Unit.
        units.Load("units");
        ASSERT_EQ(units.Count(), 2);
        EXPECT_EQ(units[0].count, 1);  // the entry before keeps its place and value
        EXPECT_EQ(units[1].count, c.count1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("'units'", engine::LogLevel::Warning));
    }
}

// The list holds one number of 100000 digits. The message has to stay under 300 characters, while
// the copy in the store keeps the complete text.
TEST_F(SerializedListTest, AWarningQuotesAtMostAShortExcerptOfAHugeDamagedText) {
    const std::string huge = "{\"list\":[" + std::string(100000, '9') + "]}";
    engine::Prefs::SetString("big", huge);
    SerializedList<int> list;
    list.Load("big");
    // Stops the test if there is no entry, since the next line reads the first one.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_LT(log.entries[0].message.size(), 300u);
    EXPECT_EQ(engine::Prefs::GetString("big.damaged"), huge);
}

// The list has one element, so 1 is already the first index past the end. Writing through a bad
// index must still be possible without harm to the list, and reading the same index gives 0, not
// the 42 just written.
TEST_F(SerializedListTest, IndexOutsideTheListIsLoggedAndTouchesNoElement) {
    SerializedList<int> list;
    list.Add(1);
    for (int index : {-1, 1, 100}) {
        log.Clear();
        list[index] = 42;
        EXPECT_TRUE(log.Contains("index " + std::to_string(index), engine::LogLevel::Error));
        EXPECT_EQ(list[index], 0) << "a stray write must not be read back";
    }
    EXPECT_EQ(*list.list, std::vector<int>{1});
}

// The constructor argument is a length, not a first element: 4 gives four zeros. Unlike the list,
// which shares its vector through a pointer, the array hands out a reference to its own member,
// hence the comparison of addresses.
TEST(SerializedArrayTest, LengthConstructorZeroFillsAndConversionHandsOutTheSameArray) {
    SerializedArray<int> row(4);
    EXPECT_EQ(row.Length(), 4);
    EXPECT_EQ(row.array, (std::vector<int>{0, 0, 0, 0}));
    row[2] = 7;
    std::vector<int>& same = row;
    EXPECT_EQ(&same, &row.array);
    EXPECT_EQ(same[2], 7);
    EXPECT_EQ(SerializedArray<int>().Length(), 0);

    engine::LogCapture log;
    // This test has no fixture, so it sets its own capture. It must be removed before the local
    // log goes out of scope, or the global pointer would be left dangling.
    auto* previous = engine::Log::SetCapture(&log);
    row[4] = 1;
    engine::Log::SetCapture(previous);
    EXPECT_TRUE(log.Contains("index 4", engine::LogLevel::Error));
    // Only the earlier write at index 2 is there; the write at 4, one past the last index, neither
    // changed an element nor made the array longer.
    EXPECT_EQ(row.array, (std::vector<int>{0, 0, 7, 0}));
}

}  // namespace
