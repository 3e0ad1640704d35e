/*
 * Feeds damaged and borderline levels to the SaveLoadManager getters and checks the value
 * returned, the value left in the store and the warnings logged. Each test creates a TestWorld
 * first, plants raw values through Prefs, and then calls the manager. The table tests build a new
 * world for each entry, which keeps stored keys and warning counts from running into the next one.
 * They read each key twice because the first read repairs the store and the second must find
 * nothing left to report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "level/SaveLoadManager.h"
#include "platform/app/TestWorld.h"
#include "platform/prefs/Prefs.h"

using engine::LogLevel;
using engine::Prefs;
using game::SaveLoadManager;

namespace {
constexpr int kTop = std::numeric_limits<int>::max();
constexpr int kBottom = std::numeric_limits<int>::min();
}  // namespace

// A damaged store can hold values the game's tables have no entry for: they read as the nearest
// valid value, are written back repaired, and are warned about once.
TEST(SaveLoadManagerRepair, DamagedLevelsReadInsideTheirRangeWithOneWarning) {
    struct Case {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    };
    // Skill ids match the number in their key, while incremental ids are one lower: id 0 reads
    // incremental1. Values just past a limit, such as 16 against a top of 15, stand beside extreme
    // ones. A fakeLevel of 0 is already too low, since its lowest valid value is 1.
    const Case cases[] = {
        {"fakeLevel", 0, [] { return SaveLoadManager::GetFakeLevel(); }, 1},
        {"fakeLevel", -7, [] { return SaveLoadManager::GetFakeLevel(); }, 1},
        {"fakeLevel", kTop, [] { return SaveLoadManager::GetFakeLevel(); }, SaveLoadManager::kMaxFakeLevel},
        {"characterLevel", -1, [] { return SaveLoadManager::GetCharacterLevel(); }, 0},
        {"characterLevel", kBottom, [] { return SaveLoadManager::GetCharacterLevel(); }, 0},
        {"characterLevel", kTop, [] { return SaveLoadManager::GetCharacterLevel(); },
         SaveLoadManager::kMaxCharacterLevel},
        {"skillLevel8", kTop, [] { return SaveLoadManager::GetSkillLevel(8); }, 5},
        {"skillLevel6", 1000, [] { return SaveLoadManager::GetSkillLevel(6); }, 5},
        {"skillLevel0", -2, [] { return SaveLoadManager::GetSkillLevel(0); }, 0},
        {"incremental1", 16, [] { return SaveLoadManager::GetIncrementalLevel(0); }, 15},
        {"incremental2", -1, [] { return SaveLoadManager::GetIncrementalLevel(1); }, 0},
        {"incremental3", 1000, [] { return SaveLoadManager::GetIncrementalLevel(2); }, 15},
    };
    for (const Case& c : cases) {
        engine::TestWorld world;
        // The trailing comma and space pin the whole number, so "holds 16, " cannot be satisfied
        // by a message about 160.
        world.ExpectLog(LogLevel::Warning, "'" + std::string(c.key) + "' holds " + std::to_string(c.stored) + ", ");
        Prefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
        // The fallback -99 equals no expected value, so a key that was removed instead of repaired
        // fails here.
        EXPECT_EQ(Prefs::GetInt(c.key, -99), c.expected) << c.key << " " << c.stored;
        EXPECT_EQ(world.log().Count(LogLevel::Warning), 1) << c.key << " " << c.stored;
        EXPECT_TRUE(
            world.log().Contains("'" + std::string(c.key) + "' holds " + std::to_string(c.stored), LogLevel::Warning));
    }
}

TEST(SaveLoadManagerRepair, ValidLevelsReadAsStoredWithoutWarning) {
    engine::TestWorld world;
    Prefs::SetInt("fakeLevel", 1);
    Prefs::SetInt("incremental1", 0);
    Prefs::SetInt("incremental2", 15);
    Prefs::SetInt("characterLevel", SaveLoadManager::kMaxCharacterLevel);
    Prefs::SetInt("skillLevel9", 5);
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 1);
    EXPECT_EQ(SaveLoadManager::GetCharacterLevel(), SaveLoadManager::kMaxCharacterLevel);
    EXPECT_EQ(SaveLoadManager::GetSkillLevel(9), 5);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(0), 0);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(1), 15);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}

TEST(SaveLoadManagerRepair, AnIncreaseStopsAtFifteen) {
    engine::TestWorld world;
    // Starts one below the cap: the first increase gives 15, the second must leave 15 in place.
    // Neither may log a warning, because the stored value never leaves its range.
    Prefs::SetInt("incremental3", 14);
    SaveLoadManager::IncreaseIncrementalLevel(2);
    SaveLoadManager::IncreaseIncrementalLevel(2);
    EXPECT_EQ(Prefs::GetInt("incremental3", -1), 15);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}

TEST(SaveLoadManagerRepair, TheLevelNumberStopsAtItsTop) {
    engine::TestWorld world;
    Prefs::SetInt("fakeLevel", SaveLoadManager::kMaxFakeLevel);
    SaveLoadManager::IncreaseFakeLevel();
    EXPECT_EQ(Prefs::GetInt("fakeLevel", -1), SaveLoadManager::kMaxFakeLevel);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}

// The shaft's levels of another kind were read as the default in silence and then overwritten:
// now a lossless conversion is used, anything else reads as the default with the saved value kept
// under "<key>.damaged"; one warning, and the value read is written back as an integer.
TEST(SaveLoadManagerRepair, LevelsOfAnotherKindConvertWhenLosslessElseDefaultAndAreKeptAside) {
    using Stored = std::variant<int, float, std::string>;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A converted row reads as 3, which differs from both fallbacks used here, 0 and 1, so a
    // conversion cannot be mistaken for a default.
    const struct Key {
        const char* key;
        std::function<int()> read;
        int fallback;
    } keys[] = {
        {"fakeLevel", [] { return SaveLoadManager::GetFakeLevel(); }, 1},
        {"characterLevel", [] { return SaveLoadManager::GetCharacterLevel(); }, 0},
        {"skillLevel4", [] { return SaveLoadManager::GetSkillLevel(4); }, 0},
        {"incremental1", [] { return SaveLoadManager::GetIncrementalLevel(0); }, 0},
        {"incremental3", [] { return SaveLoadManager::GetIncrementalLevel(2); }, 0},
    };
    // The text 4294967299 is 2^32 + 3: cut down to 32 bits it would become 3 and look like a good
    // conversion, so the expected fallback proves the range is checked. The long text holds
    // 1048576 digits and no other character, so it fails by size alone.
    const struct Row {
        const char* what;
        Stored stored;
        bool converts;  // to 3, else the key's default and a copy kept aside
    } rows[] = {
        {"decimal text", std::string("3"), true},
        {"whole float", 3.f, true},
        {"NaN", nan, false},
        {"fractional float", 2.5f, false},
        {"text beyond 32 bits", std::string("4294967299"), false},
        {"a megabyte of text", std::string(1 << 20, '7'), false},
    };
    for (const Key& k : keys) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(k.key) + ": " + row.what);
            engine::TestWorld world;
            world.ExpectLog(LogLevel::Warning, "'" + std::string(k.key) + "' holds ");
            // Only the branch for the alternative held is compiled into each instantiation, so the
            // value lands in the store with its own kind.
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, int>) Prefs::SetInt(k.key, v);
                    if constexpr (std::is_same_v<V, float>) Prefs::SetFloat(k.key, v);
                    if constexpr (std::is_same_v<V, std::string>) Prefs::SetString(k.key, v);
                },
                row.stored);
            const int expected = row.converts ? 3 : k.fallback;
            EXPECT_EQ(k.read(), expected);
            EXPECT_EQ(k.read(), expected);
            EXPECT_EQ(Prefs::GetInt(k.key, -99), expected);  // written back as an integer
            EXPECT_EQ(world.log().Count(LogLevel::Warning), 1);
            const std::string aside = std::string(k.key) + ".damaged";
            // Asserted, not just expected, because the checks below read the copy and mean nothing
            // without it.
            ASSERT_EQ(Prefs::HasKey(aside), !row.converts);
            if (const auto* f = std::get_if<float>(&row.stored); f && !row.converts) {
                const float kept = Prefs::GetFloat(aside, 0.f);
                // NaN never equals itself, so that row needs isnan on both sides; 2.5 is compared
                // exactly.
                EXPECT_TRUE(std::isnan(*f) ? std::isnan(kept) : kept == *f);
            }
            if (const auto* text = std::get_if<std::string>(&row.stored); text && !row.converts) {
                EXPECT_EQ(Prefs::GetString(aside, ""), *text);
            }
        }
    }
}
