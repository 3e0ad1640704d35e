/*
 * Plays waves from the spawner's level tables and checks which enemies appear, on which road,
 * when, and how a wave closes. A test fills a table entry with waves, calls DoSpawn and steps the
 * clock. From then on the spawner's count of enemies still to die decides when the wave ends.
 * Tests that need the level driver create it by hand, since a closing wave makes the driver ask
 * for the next one within the same call. Batch sizes and roads are random, so those tests run
 * several seeds or check ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "EnemyTestScene.h"
#include "level/InGameUI.h"
#include "level/SaveLoadManager.h"
#include "platform/core/Random.h"

using engine::LogLevel;
using game::EnemyController;
using game::EnemySpawner;
using Group = EnemySpawner::SpawnGroup;

namespace {

// The array is zero-based while the road fields count from 1: counts[0] fills road1Count. Test
// results and boss roads use the zero-based number.
Group Wave(std::array<int, 5> counts, int groupSize = 1, float spawnDelay = 1, int healt = 5) {
    Group g;
    g.spawnDelay = spawnDelay;
    g.road1Count = counts[0];
    g.road2Count = counts[1];
    g.road3Count = counts[2];
    g.road4Count = counts[3];
    g.road5Count = counts[4];
    g.groupSize = groupSize;
    g.healt = healt;
    return g;
}

// The road is an index from 0 to 4. The group is taken by value, so the wave passed in stays
// without a boss.
Group WithBoss(Group g, int road, int health = 50) {
    g.boss = true;
    g.bossRoad = road;
    g.bossHealth = health;
    return g;
}

// Five empty waves.
EnemySpawner::Levels EmptyLevel() {
    EnemySpawner::Levels level;
    level.groups.assign(5, Wave({0, 0, 0, 0, 0}));
    return level;
}

// The road (0..4) an enemy entered on, from its x (roads stand 2 m apart from x = -4).
int RoadOf(const EnemyController& e) { return static_cast<int>(std::lround((e.transform().position().x + 4) / 2)); }

// Sorted, because neither the random draw of roads nor the order of the live enemies is fixed.
// Duplicates stay in, so two enemies on road 0 give {0, 0}.
std::vector<int> RoadsOf(const std::vector<EnemyController*>& enemies) {
    std::vector<int> roads;
    for (const EnemyController* e : enemies) roads.push_back(RoadOf(*e));
    std::sort(roads.begin(), roads.end());
    return roads;
}

// The hit is larger than each health used in this file. Every kill reports to the spawner, so the
// last one may close the wave before this function returns.
void KillAll(EnemyTestScene& s) {
    for (EnemyController* e : s.LiveEnemies()) e->TakeHit(1000);
}

// Raises the saved level one step at a time and cannot lower it; a level already at or above the
// target stays as it is.
void SetLevelNumber(int level) {
    while (game::SaveLoadManager::GetFakeLevel() < level) game::SaveLoadManager::IncreaseFakeLevel();
}

// The level driver as the spawner meets it, without its scene start.
struct Driver {
    game::InGameUI* ui = nullptr;
    explicit Driver(EnemyTestScene& s, bool loop = false) {
        engine::GameObject& object = s.world.scene().CreateGameObject("Level");
        // Made inactive before the component is added, so the driver's own scene start does not
        // run. The fields set below are what these tests give it in place of that start.
        object.SetActive(false);
        ui = &object.AddComponent<game::InGameUI>();
        ui->spawner = s.spawner;
        ui->waveCount = 5;
        ui->LevelLoop = loop;
    }
};

// ----- the level table -----

struct CountCase {
    // The index wraps around the four table entries. Index 5 means entry 1, which gives 2 + 10 =
    // 12 from the fixed table, or 20 * 2 = 40 from the loop table.
    int levelIndex;  // level number - 1
    bool loop;
    int expected;
};

class SpawnerLevelCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SpawnerLevelCount, SumsTheRoadsOfTheFirstFiveWavesOfTheLevelsEntryWithoutBosses) {
    const CountCase c = GetParam();
    EnemyTestScene s;
    Driver driver(s, c.loop);
    for (int e = 0; e < 4; ++e) {
        s.spawner->levels[e] = EmptyLevel();
        s.spawner->loopGroups[e] = EmptyLevel();
        // The first wave differs by entry, so the total tells which entry was read. The boss is
        // there to show that it adds nothing: entry 0 must give 1 + 10 = 11.
        s.spawner->levels[e].groups[0] = WithBoss(Wave({e + 1, 0, 0, 0, 0}), 2);
        s.spawner->levels[e].groups[4] = Wave({0, 0, 0, 0, 10});
        // If this wave were included, every fixed total would be 100 too high.
        s.spawner->levels[e].groups.push_back(Wave({100, 0, 0, 0, 0}));  // a sixth wave is not metered
        s.spawner->loopGroups[e].groups[2] = Wave({0, 20 * (e + 1), 0, 0, 0});
    }
    EXPECT_EQ(s.spawner->GetLevelCount(c.levelIndex), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, SpawnerLevelCount,
                         ::testing::Values(CountCase{0, false, 11}, CountCase{1, false, 12}, CountCase{3, false, 14},
                                           CountCase{5, false, 12}, CountCase{5, true, 40}, CountCase{8, true, 20},
                                           CountCase{7, true, 80}));

struct EntryCase {
    // Counted from 1, so the entry is (number - 1) % 4: level 4 plays entry 3, level 6 plays entry
    // 1 and level 9 is back at entry 0.
    int levelNumber;
    bool loop;
    int entry;  // the table entry that plays
};

class SpawnerLevelEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SpawnerLevelEntry, TheLevelNumberPicksTheEntryAndOnlyTheFixedTableIsConsumed) {
    const EntryCase c = GetParam();
    EnemyTestScene s;
    Driver driver(s, c.loop);
    SetLevelNumber(c.levelNumber);
    for (int e = 0; e < 4; ++e) {
        s.spawner->levels[e] = EmptyLevel();
        s.spawner->loopGroups[e] = EmptyLevel();
        std::array<int, 5> one{};
        // Each entry uses its own road, so the road of the single enemy shows which entry was
        // played, apart from what levelIndex says.
        one[e] = 1;  // entry e places one enemy on road e
        s.spawner->levels[e].groups[0] = Wave(one);
        s.spawner->loopGroups[e].groups[0] = Wave(one);
    }
    s.spawner->DoSpawn(0);
    EXPECT_EQ(s.spawner->levelIndex, c.entry);
    ASSERT_EQ(s.LiveEnemies().size(), 1u);
    EXPECT_EQ(RoadOf(*s.LiveEnemies()[0]), c.entry);
    // Placing an enemy takes it off the road count in the fixed table. In a loop level the fixed
    // table is not touched, so its 1 remains.
    EXPECT_EQ(s.spawner->levels[c.entry].groups[0].TotalCount(), c.loop ? 1 : 0);
    EXPECT_EQ(s.spawner->loopGroups[c.entry].groups[0].TotalCount(), 1) << "the loop table is never consumed";
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnerLevelEntry,
                         ::testing::Values(EntryCase{1, false, 0}, EntryCase{2, false, 1}, EntryCase{4, false, 3},
                                           EntryCase{6, true, 1}, EntryCase{9, true, 0}));

TEST(EnemySpawner, ALevelNumberBelowOnePlaysAsLevelOne) {
    EnemyTestScene s;
    s.world.ExpectLog(LogLevel::Warning, "'fakeLevel' holds -3, outside 1..3000000; using 1");
    // Written straight to the stored preferences, because the save functions used here can only
    // raise the level. The value read back is 1, which leads to entry 0.
    s.world.prefs().SetInt("fakeLevel", -3);
    s.spawner->levels[0] = EmptyLevel();
    s.spawner->levels[0].groups[0] = Wave({1, 0, 0, 0, 0});
    s.spawner->DoSpawn(0);
    EXPECT_TRUE(s.world.log().Contains("outside 1..3000000; using 1", LogLevel::Warning));
    EXPECT_EQ(s.spawner->levelIndex, 0);
    EXPECT_EQ(s.LiveEnemies().size(), 1u);
}

// ----- batches -----

TEST(EnemySpawner, WithAGroupSizeOfOneTheDelaySeparatesEveryEnemy) {
    EnemyTestScene s({.enemies = 5, .bosses = 1, .spawner = true});
    s.spawner->levels[0] = EmptyLevel();
    s.spawner->levels[0].groups[0] = Wave({3, 0, 0, 0, 0}, 1, 1.0f);
    s.spawner->DoSpawn(0);
    EXPECT_EQ(s.LiveEnemies().size(), 1u) << "the first batch is placed before DoSpawn returns";
    // The count covers the whole wave from the start, including the two enemies not yet placed.
    // Killing the first one early therefore cannot close the wave.
    EXPECT_EQ(s.spawner->spawnMemory, 3);
    s.world.StepSeconds(0.9f);
    EXPECT_EQ(s.LiveEnemies().size(), 1u);
    // The checks sit around the 1 s delay, at 0.9 s and 1.1 s. The next step reaches 2.1 s, just
    // past the third batch.
    s.world.StepSeconds(0.2f);
    EXPECT_EQ(s.LiveEnemies().size(), 2u);
    s.world.StepSeconds(1.0f);
    EXPECT_EQ(s.LiveEnemies().size(), 3u);
    EXPECT_EQ(s.spawner->levels[0].groups[0].road1Count, 0);
    EXPECT_EQ(RoadsOf(s.LiveEnemies()), (std::vector<int>{0, 0, 0}));
}

TEST(EnemySpawner, ABatchPlacesAtOnceOnDistinctRoads) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        EnemyTestScene s({.enemies = 5, .bosses = 1, .spawner = true});
        // Seeded after the scene is built, so nothing drawn while building it can shift the
        // numbers that the spawner gets.
        engine::Random::InitState(seed);
        s.spawner->levels[0] = EmptyLevel();
        // The group size is an upper limit that is not reached: a size of 6 gives batches of 1 to
        // 5, at most one enemy for each road here.
        s.spawner->levels[0].groups[0] = Wave({1, 1, 1, 1, 1}, 6, 1.0f);
        s.spawner->DoSpawn(0);
        const auto first = s.LiveEnemies();
        ASSERT_GE(first.size(), 1u) << seed;
        const auto roads = RoadsOf(first);
        EXPECT_EQ(std::set<int>(roads.begin(), roads.end()).size(), roads.size()) << "one per road, seed " << seed;
        // Longer than the 0.5 s wait between two enemies on the same road and shorter than the 1 s
        // batch delay, so a late enemy of the first batch would show up here.
        s.world.StepSeconds(0.6f);
        EXPECT_EQ(s.LiveEnemies().size(), first.size()) << "no same-road wait with free roads, seed " << seed;
        // Enough for the slowest draw, five batches of one, whose last enemy comes 4 s after the
        // first.
        s.world.StepSeconds(5);
        EXPECT_EQ(s.LiveEnemies().size(), 5u) << seed;
        EXPECT_EQ(s.spawner->levels[0].groups[0].TotalCount(), 0) << seed;
    }
}

TEST(EnemySpawner, ASecondEnemyOnTheSameRoadInOneBatchComesHalfASecondLater) {
    // Counts (2, 0, 0, 0, 0) with group size 3: a batch of 2 places both on road 1, the second
    // 0.5 s after the first; a batch of 1 leaves the second to the next batch, 5 s on.
    int batchesOfTwo = 0;
    int batchesOfOne = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        EnemyTestScene s({.enemies = 3, .bosses = 1, .spawner = true});
        engine::Random::InitState(seed);
        s.spawner->levels[0] = EmptyLevel();
        s.spawner->levels[0].groups[0] = Wave({2, 0, 0, 0, 0}, 3, 5.0f);
        s.spawner->DoSpawn(0);
        ASSERT_EQ(s.LiveEnemies().size(), 1u) << seed;
        s.world.StepSeconds(0.45f);
        ASSERT_EQ(s.LiveEnemies().size(), 1u) << seed;
        s.world.StepSeconds(0.1f);
        // 0.55 s after the start, a second enemy can only belong to the first batch, because the
        // next batch is 5 s away.
        if (s.LiveEnemies().size() == 2u) {
            ++batchesOfTwo;
        } else {
            ++batchesOfOne;
            s.world.StepSeconds(4.4f);
            EXPECT_EQ(s.LiveEnemies().size(), 1u) << seed;
            // The steps add up to 4.95 s before this one and 5.05 s after it, on either side of
            // the 5 s batch delay.
            s.world.StepSeconds(0.1f);
            EXPECT_EQ(s.LiveEnemies().size(), 2u) << seed;
        }
        EXPECT_EQ(RoadsOf(s.LiveEnemies()), (std::vector<int>{0, 0})) << "draws of empty roads are drawn again";
    }
    // Both batch sizes have to turn up among the twelve seeds. Otherwise one of the branches above
    // would pass without having been run.
    EXPECT_GT(batchesOfTwo, 0);
    EXPECT_GT(batchesOfOne, 0);
}

TEST(EnemySpawner, RegularHealthIsDrawnFromFiveBelowHealt) {
    EnemyTestScene s({.enemies = 20, .bosses = 1, .spawner = true});
    s.spawner->levels[0] = EmptyLevel();
    // The upper limit of 9 is excluded, so health runs from 5 to 8. Twenty enemies are expected to
    // include both ends of that range.
    s.spawner->levels[0].groups[0] = Wave({4, 4, 4, 4, 4}, 21, 0.1f, 9);
    s.spawner->DoSpawn(0);
    // Leaves time for the half-second waits, which a large batch needs once its enemies have to
    // share roads.
    s.world.StepSeconds(10);
    ASSERT_EQ(s.LiveEnemies().size(), 20u);
    std::set<int> seen;
    for (EnemyController* e : s.LiveEnemies()) seen.insert(static_cast<int>(e->maxHealth));
    EXPECT_EQ(*seen.begin(), 5);
    EXPECT_EQ(*seen.rbegin(), 8);
}

// ----- counting -----

TEST(EnemySpawner, TheWavesLastDeathClosesItAndTheDriverAsksForTheNext) {
    EnemyTestScene s;
    Driver driver(s);
    s.spawner->levels[0] = EmptyLevel();
    s.spawner->levels[0].groups[0] = Wave({2, 0, 0, 0, 0}, 3, 0.5f);
    s.spawner->levels[0].groups[1] = Wave({0, 0, 0, 1, 0});
    s.spawner->DoSpawn(0);
    s.world.StepSeconds(2);
    ASSERT_EQ(s.LiveEnemies().size(), 2u);
    EXPECT_TRUE(s.spawner->spawnStarted);

    // The list is fetched again for each kill, because a dead enemy leaves it and the survivor
    // moves to the front.
    s.LiveEnemies()[0]->TakeHit(100);
    EXPECT_EQ(s.spawner->spawnMemory, 1);
    EXPECT_EQ(driver.ui->deadEnemy, 1) << "every counted death steps the meter";
    EXPECT_EQ(driver.ui->waveIndex, 0);

    // This one hit runs the whole chain before it returns: the spawner counts down to zero and
    // closes the wave, the driver moves its wave index on, and the spawner places the first enemy
    // of wave 1.
    s.LiveEnemies()[0]->TakeHit(100);
    EXPECT_EQ(driver.ui->waveIndex, 1) << "WaveEnd";
    EXPECT_EQ(driver.ui->deadEnemy, 2);
    ASSERT_EQ(s.LiveEnemies().size(), 1u) << "the next wave began at once";
    EXPECT_EQ(RoadOf(*s.LiveEnemies()[0]), 3);
    EXPECT_TRUE(s.spawner->spawnStarted);
    // Set anew for the next wave, which holds a single enemy.
    EXPECT_EQ(s.spawner->spawnMemory, 1);
}

TEST(EnemySpawner, ADeathWhileNoWaveIsOpenIsIgnored) {
    EnemyTestScene s;
    Driver driver(s);
    // No wave was started, so the death must not take the count below zero; a wave could not be
    // closed by reaching zero after that.
    s.spawner->DeadEnemy();
    EXPECT_EQ(s.spawner->spawnMemory, 0);
    EXPECT_EQ(driver.ui->deadEnemy, 0) << "no meter step either";
    EXPECT_EQ(driver.ui->waveIndex, 0);
}

TEST(EnemySpawner, TheBossComesFirstAndCountsInTheWaveButNotInTheLevelCount) {
    EnemyTestScene s;
    s.spawner->levels[0] = EmptyLevel();
    s.spawner->levels[0].groups[0] = WithBoss(Wave({0, 1, 0, 0, 0}, 1, 1.0f), 3, 80);
    EXPECT_EQ(s.spawner->GetLevelCount(0), 1);
    s.spawner->DoSpawn(0);
    // One boss and one regular enemy have to die before this wave closes, while the level count
    // above is 1, since it leaves bosses out.
    EXPECT_EQ(s.spawner->spawnMemory, 2);
    const auto placed = s.LiveEnemies();
    ASSERT_EQ(placed.size(), 2u);
    // The order of the live enemies is not relied on, so the boss is picked by its flag.
    EnemyController* boss = placed[0]->boss ? placed[0] : placed[1];
    ASSERT_TRUE(boss->boss);
    EXPECT_EQ(RoadOf(*boss), 3);
    EXPECT_EQ(boss->health, 80);
    EXPECT_EQ(boss->enemyLevel, 7);
    EXPECT_EQ(s.Sequence(game::ObjectPooler::ObjectType::Boss)[0], &boss->gameObject());
    EXPECT_EQ(s.spawner->levels[0].groups[0].TotalCount(), 0) << "the boss uses no road count";
}

TEST(EnemySpawner, ABossRoadOutsideTheFiveRoadsMeansNoBoss) {
    EnemyTestScene s;
    s.spawner->levels[0] = EmptyLevel();
    // Roads are numbered 0 to 4, so 5 is the first number past the end. The boss is left out of
    // the count as well, or the wave would wait for a death that cannot come.
    s.spawner->levels[0].groups[0] = WithBoss(Wave({1, 0, 0, 0, 0}), 5);
    s.spawner->DoSpawn(0);
    EXPECT_EQ(s.spawner->spawnMemory, 1);
    ASSERT_EQ(s.LiveEnemies().size(), 1u);
    EXPECT_FALSE(s.LiveEnemies()[0]->boss);
}

TEST(EnemySpawner, AnEnemyThePoolCannotGiveWaitsForALaterBatchAndTheWaveStillCloses) {
    EnemyTestScene s({.enemies = 2, .bosses = 0, .spawner = true});
    s.world.ExpectLog(LogLevel::Warning, "No inactive object found in the pool for object type Enemy");
    s.spawner->levels[0] = EmptyLevel();
    s.spawner->levels[0].groups[0] = Wave({4, 0, 0, 0, 0}, 1, 1.0f);
    s.spawner->DoSpawn(0);
    // Batches come at 0, 1 and 2 s. The first two use up the pool of two, so the third finds
    // nothing and leaves its enemy in the road count.
    s.world.StepSeconds(2.05f);  // the third draw finds the pool empty
    EXPECT_EQ(s.LiveEnemies().size(), 2u);
    EXPECT_TRUE(
        s.world.log().Contains("No inactive object found in the pool for object type Enemy", LogLevel::Warning));
    EXPECT_EQ(s.spawner->levels[0].groups[0].road1Count, 2) << "not consumed";

    KillAll(s);
    EXPECT_TRUE(s.spawner->spawnStarted);
    // Four were counted at the start and two have died. The wave has to stay open although nobody
    // is alive at this moment.
    EXPECT_EQ(s.spawner->spawnMemory, 2);
    // The dead enemies are back in the pool, so the batches at 3 and 4 s can place the remaining
    // two.
    s.world.StepSeconds(2.0f);
    EXPECT_EQ(s.LiveEnemies().size(), 2u) << "placed by the later batches";
    EXPECT_EQ(s.spawner->levels[0].groups[0].road1Count, 0);
    KillAll(s);
    EXPECT_FALSE(s.spawner->spawnStarted) << "all four died: the wave is closed";
    EXPECT_EQ(s.spawner->spawnMemory, 0);
}

TEST(EnemySpawner, ABossThePoolCannotGiveIsNotCountedAndTheWaveClosesWithItsRegulars) {
    EnemyTestScene s({.enemies = 3, .bosses = 0, .spawner = true});
    s.world.ExpectLog(LogLevel::Warning, "No inactive object found in the pool for object type Boss");
    s.world.ExpectLog(LogLevel::Warning, "No boss could be placed for wave 0");
    Driver driver(s);
    s.spawner->levels[0] = EmptyLevel();
    s.spawner->levels[0].groups[0] = WithBoss(Wave({0, 2, 0, 0, 0}, 3, 0.5f), 0);
    s.spawner->levels[0].groups[1] = Wave({1, 0, 0, 0, 0});
    s.spawner->DoSpawn(0);
    EXPECT_TRUE(s.world.log().Contains("No inactive object found in the pool for object type Boss", LogLevel::Warning));
    EXPECT_TRUE(s.world.log().Contains("No boss could be placed for wave 0", LogLevel::Warning));
    // Just the two regular enemies. If the missing boss were counted, the wave would still wait
    // for one death after both had been killed.
    EXPECT_EQ(s.spawner->spawnMemory, 2);
    // Covers both ways the second enemy can come: in the first batch after the same-road wait, or
    // in the next batch, each 0.5 s later.
    s.world.StepSeconds(1.5f);
    KillAll(s);
    EXPECT_EQ(driver.ui->waveIndex, 1) << "closed";
}

TEST(EnemySpawner, ABossOnlyWaveWithoutABossClosesAtOnce) {
    EnemyTestScene s({.enemies = 3, .bosses = 0, .spawner = true});
    s.world.ExpectLog(LogLevel::Warning, "No inactive object found in the pool for object type Boss");
    s.world.ExpectLog(LogLevel::Warning, "No boss could be placed for wave 0");
    s.world.ExpectLog(LogLevel::Warning, "Wave 0 of level table entry 0 placed no enemy; it closes at once");
    Driver driver(s);
    s.spawner->levels[0] = EmptyLevel();
    // Waves normally close on a death. With no boss and no regular enemy there is none to wait
    // for, so the spawner has to close this wave itself or the level would stop here.
    s.spawner->levels[0].groups[0] = WithBoss(Wave({0, 0, 0, 0, 0}), 2);
    s.spawner->levels[0].groups[1] = Wave({1, 0, 0, 0, 0});
    s.spawner->DoSpawn(0);
    EXPECT_TRUE(s.world.log().Contains("No boss could be placed for wave 0", LogLevel::Warning));
    EXPECT_TRUE(s.world.log().Contains("placed no enemy; it closes at once", LogLevel::Warning));
    EXPECT_TRUE(s.world.log().Contains("No inactive object found in the pool for object type Boss", LogLevel::Warning));
    // The driver has already moved on when DoSpawn(0) returns, and wave 1 has placed its enemy
    // inside the same call.
    EXPECT_EQ(driver.ui->waveIndex, 1);
    EXPECT_EQ(s.LiveEnemies().size(), 1u) << "the next wave is under way";
}

TEST(EnemySpawner, ASpentWaveClosesAtOnceWithAWarning) {
    EnemyTestScene s;
    s.world.ExpectLog(LogLevel::Warning, "Wave 0 of level table entry 0 has no enemy to place; it closes at once");
    Driver driver(s);
    s.spawner->levels[0] = EmptyLevel();  // as a levels entry that was already played
    s.spawner->levels[0].groups[1] = Wave({0, 1, 0, 0, 0});
    s.spawner->DoSpawn(0);
    EXPECT_TRUE(s.world.log().Contains("has no enemy to place; it closes at once", LogLevel::Warning));
    EXPECT_EQ(driver.ui->waveIndex, 1);
    EXPECT_EQ(s.LiveEnemies().size(), 1u);
}

TEST(EnemySpawner, AWaveTheTableLacksIsAnErrorAndClosesAtOnce) {
    EnemyTestScene s;
    s.world.ExpectLog(LogLevel::Error, "Level table entry 0 of levels has no wave 3");
    Driver driver(s);
    s.spawner->levels[0].groups.assign(3, Wave({1, 0, 0, 0, 0}));
    // The entry has waves 0 to 2, so 3 is the first one missing. The driver counts on from its own
    // index, which is still 0, so the wave that follows is 1 and not 4.
    s.spawner->DoSpawn(3);
    EXPECT_TRUE(s.world.log().Contains("has no wave 3", LogLevel::Error));
    EXPECT_EQ(driver.ui->waveIndex, 1) << "closed; the driver moved on to wave 1";
    EXPECT_EQ(s.LiveEnemies().size(), 1u);
}

TEST(EnemySpawner, NothingIsPlacedOnceTheLevelIsFinished) {
    EnemyTestScene s;
    Driver driver(s);
    // Set before the wave starts. Neither the boss nor a regular enemy may appear, and the road
    // count stays at 2 because nothing was placed.
    driver.ui->levelFinished = true;
    s.spawner->levels[0] = EmptyLevel();
    s.spawner->levels[0].groups[0] = WithBoss(Wave({2, 0, 0, 0, 0}), 1);
    s.spawner->DoSpawn(0);
    s.world.StepSeconds(3);
    EXPECT_TRUE(s.LiveEnemies().empty());
    EXPECT_EQ(s.spawner->levels[0].groups[0].road1Count, 2);
}

// ----- loop levels -----

TEST(EnemySpawner, ALoopLevelPlaysTheSameNumbersEveryTime) {
    EnemyTestScene s({.enemies = 6, .bosses = 1, .spawner = true});
    Driver driver(s, true);
    driver.ui->spawner = nullptr;  // the driver asks for no further wave here
    // Level 5 wraps to entry 0 of the loop table, (5 - 1) % 4 = 0.
    SetLevelNumber(5);
    s.spawner->loopGroups[0] = EmptyLevel();
    s.spawner->loopGroups[0].groups[0] = Wave({1, 0, 1, 0, 0}, 1, 0.5f);
    // The second round repeats the first because the loop table keeps its counts. The kills at the
    // end of each round close the wave and return the enemies to the pool.
    for (int play = 0; play < 2; ++play) {
        s.spawner->DoSpawn(0);
        EXPECT_EQ(s.spawner->spawnMemory, 2);
        s.world.StepSeconds(1.5f);
        EXPECT_EQ(RoadsOf(s.LiveEnemies()), (std::vector<int>{0, 2})) << play;
        KillAll(s);
        EXPECT_FALSE(s.spawner->spawnStarted) << play;
    }
    EXPECT_EQ(s.spawner->loopGroups[0].groups[0].TotalCount(), 2);
}

TEST(EnemySpawner, AnEarlierWavesRoutineDoesNotPlaceItsWaveAgainWhenTheNextWaveStarts) {
    EnemyTestScene s({.enemies = 6, .bosses = 1, .spawner = true});
    Driver driver(s, true);
    SetLevelNumber(5);
    s.spawner->loopGroups[0] = EmptyLevel();
    s.spawner->loopGroups[0].groups[0] = Wave({1, 0, 0, 0, 0}, 1, 3.0f);
    s.spawner->loopGroups[0].groups[1] = Wave({0, 1, 0, 0, 0}, 1, 3.0f);
    s.spawner->DoSpawn(0);
    s.world.StepSeconds(1);
    // Starts at 1 s, before the first routine wakes at 3 s. The loop table still holds wave 0's
    // enemy at that time, so a routine that carried on could place it a second time.
    s.spawner->DoSpawn(1);  // while wave 0's routine waits out its 3 s
    // Runs to 5 s, past the point where either routine would wake, at 3 s and 4 s. An extra enemy
    // would appear as a third road in the list.
    s.world.StepSeconds(4);
    EXPECT_EQ(RoadsOf(s.LiveEnemies()), (std::vector<int>{0, 1}));
}

}  // namespace
