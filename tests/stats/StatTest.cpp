/*
 * Checks how one stat turns a level into an effect, how that level travels to and from Prefs, and
 * how the database finds a stat by type. MakeStat supplies small stats with round numbers. Tests
 * that use Prefs create a TestWorld first, store a level, then call Load or Init before reading
 * the result; Upgrade writes the new level back.
 */
#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/prefs/Prefs.h"
#include "stats/Stat.h"
#include "stats/StatsDB.h"

using Tavik::Stats::Stat;
using Tavik::Stats::StatsDB;
using Tavik::Stats::StatTypes;

namespace {
Stat MakeStat(StatTypes type = StatTypes::Attack, int maxLevel = 4, float base = 1.0f, float ceil = 2.0f) {
    return Stat("Attack", "Hit harder", engine::SpriteRef("gun"), maxLevel, base, ceil, type);
}
}  // namespace

TEST(Stat, EffectRisesLinearlyToTheCeilingAndStaysThere) {
    const Stat stat = MakeStat();
    // Each level adds (2.0 - 1.0) / 4 = 0.25, so level 3 gives 1.75; levels 5 and 6 lie past
    // maxLevel and hold 2.0.
    const float expected[] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.0f, 2.0f};
    for (int level = 0; level < 7; ++level) EXPECT_FLOAT_EQ(stat.EffectAt(level), expected[level]) << level;
    EXPECT_FLOAT_EQ(stat.EffectAt(-3), 1.0f);  // below 0 holds the base
}

TEST(Stat, LoadReadsTheSavedLevelUnderItsTypeName) {
    engine::TestWorld world;
    Stat fresh = MakeStat(StatTypes::Defence);
    fresh.Init();
    EXPECT_EQ(fresh.Level(), 0);
    EXPECT_FLOAT_EQ(fresh.GetEffect(), 1.0f);
    EXPECT_FALSE(engine::Prefs::HasKey("Stat_Defence"));  // reading writes nothing

    engine::Prefs::SetInt("Stat_Income", 3);
    // MakeStat gives this stat the display name "Attack" too, so finding level 3 shows that the
    // key is built from the type.
    Stat income = MakeStat(StatTypes::Income);
    income.Load();
    EXPECT_EQ(income.Level(), 3);
    EXPECT_FLOAT_EQ(income.GetEffect(), 1.75f);
    float from = 0, to = 0;
    income.GetEffectValues(from, to);
    EXPECT_FLOAT_EQ(from, 1.75f);
    EXPECT_FLOAT_EQ(to, 2.0f);

    income.Upgrade();
    EXPECT_EQ(engine::Prefs::GetInt("Stat_Income"), 4);
    EXPECT_FLOAT_EQ(income.GetEffect(), 2.0f);
    income.GetEffectValues(from, to);
    EXPECT_FLOAT_EQ(from, to);  // at maxLevel the next level changes nothing
}

TEST(Stat, DamagedDataReadsSafely) {
    engine::TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "Saved level -5");
    world.ExpectLog(engine::LogLevel::Warning, "has maxLevel 0");
    engine::Prefs::SetInt("Stat_Attack", -5);
    Stat negative = MakeStat();
    negative.Load();
    EXPECT_EQ(negative.Level(), 0);
    EXPECT_FLOAT_EQ(negative.GetEffect(), 1.0f);
    EXPECT_TRUE(world.log().Contains("Saved level -5 of stat Attack is outside 0..4; it is read as 0",
                                     engine::LogLevel::Warning));

    // Level 1 is valid once Load has raised maxLevel from 0 to 1, and it is then the top level,
    // hence the ceiling of 2.0.
    engine::Prefs::SetInt("Stat_Attack", 1);
    Stat noRange = MakeStat(StatTypes::Attack, 0);
    EXPECT_FLOAT_EQ(noRange.EffectAt(1), 2.0f);  // no division by zero before Load
    noRange.Load();
    EXPECT_EQ(noRange.MaxLevel(), 1);
    EXPECT_FLOAT_EQ(noRange.GetEffect(), 2.0f);
    EXPECT_TRUE(world.log().Contains("maxLevel 0", engine::LogLevel::Warning));
}

TEST(StatsDB, GetStatFindsTheFirstOfItsTypeOrNone) {
    StatsDB db;
    db.stats.push_back(MakeStat(StatTypes::Attack, 4, 1, 2));
    db.stats.push_back(MakeStat(StatTypes::Income, 4, 5, 6));
    db.stats.push_back(MakeStat(StatTypes::Income, 4, 7, 8));
    ASSERT_NE(db.GetStat(StatTypes::Income), nullptr);
    // Base 5 belongs to the first Income entry; 7 would mean that the later duplicate won.
    EXPECT_FLOAT_EQ(db.GetStat(StatTypes::Income)->baseValue, 5.0f);
    EXPECT_EQ(db.GetStat(StatTypes::Defence), nullptr);
}
