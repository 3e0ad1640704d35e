#include <gtest/gtest.h>

#include <string>

#include "level/SaveLoadManager.h"
#include "platform/app/TestWorld.h"
#include "platform/prefs/Prefs.h"

using engine::LogLevel;
using engine::Prefs;
using game::SaveLoadManager;

// A damaged store can hold values the game's tables have no entry for: they read as the nearest
// valid value, are written back repaired, and are warned about once.
TEST(SaveLoadManagerRepair, DamagedLevelsReadInsideTheirRangeWithOneWarning) {
    struct Case {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    };
    const Case cases[] = {
        {"fakeLevel", 0, [] { return SaveLoadManager::GetFakeLevel(); }, 1},
        {"fakeLevel", -7, [] { return SaveLoadManager::GetFakeLevel(); }, 1},
        {"incremental1", 16, [] { return SaveLoadManager::GetIncrementalLevel(0); }, 15},
        {"incremental2", -1, [] { return SaveLoadManager::GetIncrementalLevel(1); }, 0},
        {"incremental3", 1000, [] { return SaveLoadManager::GetIncrementalLevel(2); }, 15},
    };
    for (const Case& c : cases) {
        engine::TestWorld world;
        world.ExpectLog(LogLevel::Warning, "'" + std::string(c.key) + "' holds " + std::to_string(c.stored) + ", ");
        Prefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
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
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 1);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(0), 0);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(1), 15);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}

TEST(SaveLoadManagerRepair, AnIncreaseStopsAtFifteen) {
    engine::TestWorld world;
    Prefs::SetInt("incremental3", 14);
    SaveLoadManager::IncreaseIncrementalLevel(2);
    SaveLoadManager::IncreaseIncrementalLevel(2);
    EXPECT_EQ(Prefs::GetInt("incremental3", -1), 15);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}
