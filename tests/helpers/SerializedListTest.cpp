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
SHAFTFIRE_JSON_RECORD(Unit, id, count, level)

class SerializedListTest : public ::testing::Test {
protected:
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
    EXPECT_NE(static_cast<std::shared_ptr<std::vector<int>>>(wrapper), before);
    EXPECT_EQ(*before, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*wrapper.list, std::vector<int>{9});

    wrapper.Load("absent");  // a new empty list, not the old one cleared
    EXPECT_EQ(wrapper.Count(), 0);
    EXPECT_EQ(*before, (std::vector<int>{1, 2, 3}));
}

TEST_F(SerializedListTest, UnreadableTextGivesAnEmptyListAndAWarningAndStaysStored) {
    const char* texts[] = {"not json", R"({"items":[1,2]})", R"([1,2])", R"({"list":"x"})", R"({"list":[1,"two"]})",
                           R"({"list":[1,2)", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        log.Clear();
        engine::Prefs::SetString("bad", text);
        SerializedList<int> list;
        list.Add(5);
        list.Load("bad");
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(log.Contains("'bad'", engine::LogLevel::Warning));
        EXPECT_EQ(engine::Prefs::GetString("bad"), text);

        SerializedList<int> viaStatic;
        viaStatic.Add(5);
        SerializedList<int>::LoadStatic(viaStatic, "bad");
        EXPECT_EQ(viaStatic.Count(), 0);
    }
    // A record list missing a member is unreadable too, not silently zero-filled.
    engine::Prefs::SetString("units", R"({"list":[{"id":1,"count":2}]})");
    SerializedList<Unit> units;
    units.Load("units");
    EXPECT_EQ(units.Count(), 0);
}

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
    auto* previous = engine::Log::SetCapture(&log);
    row[4] = 1;
    engine::Log::SetCapture(previous);
    EXPECT_TRUE(log.Contains("index 4", engine::LogLevel::Error));
    EXPECT_EQ(row.array, (std::vector<int>{0, 0, 7, 0}));
}

}  // namespace
