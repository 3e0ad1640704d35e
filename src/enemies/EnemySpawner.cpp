/*
 * Places the enemies of a wave over time and keeps the count that decides when the wave ends.
 * DoSpawn picks the table entry and group, sets spawnMemory and starts Spawn, which draws roads
 * and has the factory put pooled enemies on them. Deaths come back through DeadEnemy, which lowers
 * the same count and reports the end of the wave to the driver. Awake has to come first because it
 * makes the factory; without it no placement succeeds.
 */
#include "enemies/EnemySpawner.h"

#include <algorithm>
#include <string>

#include "enemies/EnemyFactory.h"
#include "level/InGameUI.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace game {

using engine::Log;

// An index outside 0..4 also lands on road 5, so callers must keep r in range or they change that
// road's count.
int& EnemySpawner::SpawnGroup::RoadCount(int r) {
    switch (r) {
        case 0: return road1Count;
        case 1: return road2Count;
        case 2: return road3Count;
        case 3: return road4Count;
        default: return road5Count;
    }
}

int EnemySpawner::SpawnGroup::RoadCount(int r) const { return const_cast<SpawnGroup*>(this)->RoadCount(r); }

int EnemySpawner::SpawnGroup::TotalCount() const {
    return road1Count + road2Count + road3Count + road4Count + road5Count;
}

// The second modulo lifts negative remainders: -1 gives -1 + 4 = 3, while index 4 (level 5) wraps
// to entry 0.
int EnemySpawner::TableEntry(int levelIndex) { return ((levelIndex % kTableLevels) + kTableLevels) % kTableLevels; }

void EnemySpawner::Awake() {
    enemyFactory = std::make_unique<EnemyFactory>();
    // A wave's routine can still wait out its last delay when the next wave starts: frames for
    // a few at once wait in the routine frame pool (a routine that never ran gives its back).
    constexpr int kWavesAtOnce = 3;
    // The array holds all the routines alive together, so each needs a frame of its own; made one
    // after another, they could share a single frame.
    std::array<engine::Routine, kWavesAtOnce> unstarted;
    for (engine::Routine& r : unstarted) r = Spawn(0, nullptr, SpawnGroup{});
}

void EnemySpawner::Start() { FindLevelDriver(); }

int EnemySpawner::GetLevelCount(int levelIndex) {
    if (!gameUI) FindLevelDriver();
    const Levels& level = (LevelLoop() ? loopGroups : levels)[TableEntry(levelIndex)];
    constexpr int kMeteredWaves = 5;
    int total = 0;
    for (int w = 0; w < kMeteredWaves && w < static_cast<int>(level.groups.size()); ++w)
        total += level.groups[w].TotalCount();
    return total;
}

void EnemySpawner::DoSpawn(int waveIndex) {
    if (!gameUI) FindLevelDriver();
    spawnMemory = 0;
    // A damaged store can hold a level number below 1; it plays as level 1.
    levelIndex = TableEntry(std::max(1, SaveLoadManager::GetFakeLevel()) - 1);
    Levels& table = levels[levelIndex];
    Levels& loop = loopGroups[levelIndex];
    const bool loopLevel = LevelLoop();
    const int groupCount = static_cast<int>((loopLevel ? loop : table).groups.size());
    if (waveIndex < 0 || waveIndex >= groupCount) {
        Log::Error("Level table entry " + std::to_string(levelIndex) + (loopLevel ? " of loopGroups" : " of levels") +
                   " has no wave " + std::to_string(waveIndex) + "; the wave closes at once.");
        spawnStarted = true;
        CloseEmptyWave(waveIndex);
        return;
    }
    if (waveIndex < static_cast<int>(table.groups.size())) table.groups[waveIndex].control.fill(false);
    if (waveIndex < static_cast<int>(loop.groups.size())) loop.groups[waveIndex].control.fill(false);
    // The whole entry is copied for each wave, so the counts in loopGroups stay full for the next
    // time this level comes round.
    tempLoopGroups = loop;
    spawnStarted = true;

    // A null pointer tells Spawn to work on its own copy; a table group is passed by address so
    // that placing enemies consumes it.
    SpawnGroup* tableGroup = loopLevel ? nullptr : &table.groups[waveIndex];
    const SpawnGroup& group = loopLevel ? tempLoopGroups.groups[waveIndex] : *tableGroup;
    // Regular enemies are counted before the routine starts, even though most may be placed later.
    // Otherwise an early death could bring the count to zero and end the wave too soon. The boss
    // is added by Spawn.
    spawnMemory = group.TotalCount();
    const bool bossComing = group.boss && group.bossRoad >= 0 && group.bossRoad < kRoadCount;
    StartCoroutine(Spawn(waveIndex, tableGroup, loopLevel ? group : SpawnGroup{}));
    // A wave closes only through deaths: one with nobody to die (a spent or empty table entry, or
    // a boss the pool could not give on a boss-only wave) would hold the ride forever.
    if (spawnStarted && spawnMemory <= 0 && !LevelFinished()) {
        Log::Warning("Wave " + std::to_string(waveIndex) + " of level table entry " + std::to_string(levelIndex) +
                     (bossComing ? " placed no enemy" : " has no enemy to place") + "; it closes at once.");
        CloseEmptyWave(waveIndex);
    }
}

void EnemySpawner::CloseEmptyWave(int /*waveIndex*/) {
    spawnMemory = 0;
    spawnStarted = false;
    NotifyWaveEnd();
}

// The group reference points either into the table or at loopCopy, which lives in the routine's
// frame across its waits. The groups vector of a running table wave must not be resized, or the
// pointer dangles.
engine::Routine EnemySpawner::Spawn(int waveIndex, SpawnGroup* tableGroup, SpawnGroup loopCopy) {
    SpawnGroup& group = tableGroup ? *tableGroup : loopCopy;
    if (LevelFinished()) co_return;
    if (group.boss && group.bossRoad >= 0 && group.bossRoad < kRoadCount) {
        if (PlaceBoss(group))
            ++spawnMemory;
        else
            Log::Warning("No boss could be placed for wave " + std::to_string(waveIndex) +
                         "; the wave closes with its regular enemies.");
    }
    while (group.TotalCount() > 0) {
        group.control.fill(false);
        int batch = engine::Random::Range(1, group.groupSize);
        // A batch larger than what is left shrinks to one enemy, not to the remainder: with 2 left
        // and a draw of 3, one is placed now and the other in a later batch.
        if (group.TotalCount() < batch) batch = 1;
        for (int i = 0; i < batch; ++i) {
            bool sameRoad = false;
            const int road = DrawRoad(group, sameRoad);
            // This wait can fall inside the first batch; DoSpawn then returns with the rest still
            // to come, already included in spawnMemory.
            if (sameRoad) co_await engine::WaitForSeconds{kSameRoadDelay};
            // An enemy the pool cannot give is not consumed: a later batch places it, so the
            // wave's count stays true and the wave still closes.
            if (group.RoadCount(road) > 0 && PlaceEnemy(group, road)) --group.RoadCount(road);
        }
        // The delay follows the last batch too, so the routine outlives its final placement by
        // spawnDelay seconds. It also spaces out the retries when a placement failed.
        co_await engine::WaitForSeconds{group.spawnDelay};
    }
}

// Draws until a road with enemies left comes up. With counts 2, 0, 1, 0, 0, a draw of 1 is
// repeated, a first draw of 0 marks that road, and a second draw of 0 sets sameRoad. Once every
// road is marked or nothing is left, the draw is returned unchecked, which keeps the loop from
// spinning forever; the caller therefore tests the road's count again.
int EnemySpawner::DrawRoad(SpawnGroup& group, bool& sameRoad) {
    sameRoad = false;
    for (;;) {
        const int r = engine::Random::Range(0, kRoadCount);
        bool allDrawn = true;
        for (bool drawn : group.control) allDrawn = allDrawn && drawn;
        if (allDrawn || group.TotalCount() == 0) return r;
        if (group.RoadCount(r) < 1) continue;  // a spent road: draw again
        if (group.control[r]) {
            sameRoad = true;
            return r;
        }
        group.control[r] = true;
        return r;
    }
}

bool EnemySpawner::PlaceBoss(const SpawnGroup& group) {
    engine::GameObject* road = roads[group.bossRoad].get();
    if (!road || !enemyFactory) {
        Log::Error("Road " + std::to_string(group.bossRoad + 1) + " of the spawner is missing; no boss is placed.");
        return false;
    }
    return enemyFactory->CreateObject(ObjectPooler::ObjectType::Boss, *road, 0, group.bossHealth, true) != nullptr;
}

bool EnemySpawner::PlaceEnemy(SpawnGroup& group, int roadIndex) {
    engine::GameObject* road = roads[roadIndex].get();
    if (!road || !enemyFactory) {
        Log::Error("Road " + std::to_string(roadIndex + 1) + " of the spawner is missing; its enemies wait.");
        return false;
    }
    // With healt at 8 the result is 5, 6 or 7.
    const int health = engine::Random::Range(5, group.healt);  // 5 when healt is 5 (or below)
    return enemyFactory->CreateObject(ObjectPooler::ObjectType::Enemy, *road, 0, health, false) != nullptr;
}

void EnemySpawner::DeadEnemy() {
    if (!spawnStarted) return;
    --spawnMemory;
    if (spawnMemory <= 0) {
        // The wave is marked closed before the driver is told, so a new wave opened from within
        // WaveEnd would keep its own flag.
        spawnStarted = false;
        NotifyWaveEnd();
    }
    StepMeter();
}

void EnemySpawner::ReturnObject(engine::GameObject& enemy) {
    if (enemyFactory)
        enemyFactory->ReturnObject(ObjectPooler::ObjectType::Enemy, enemy);
    else
        enemy.SetActive(false);
}

// ----- the level driver's side -----

void EnemySpawner::FindLevelDriver() { gameUI = scene().FindObjectOfType<InGameUI>(true); }

bool EnemySpawner::LevelFinished() const {
    const InGameUI* driver = gameUI.get();
    return driver && driver->levelFinished;
}

bool EnemySpawner::LevelLoop() const {
    const InGameUI* driver = gameUI.get();
    return driver && driver->LevelLoop;
}

void EnemySpawner::NotifyWaveEnd() {
    if (InGameUI* driver = gameUI.get()) driver->WaveEnd();
}

void EnemySpawner::StepMeter() {
    if (InGameUI* driver = gameUI.get()) driver->SetMeter(1);
}

void EnemySpawner::UpdateXp() {
    if (InGameUI* driver = gameUI.get()) driver->UpdateXpBar();
}

}  // namespace game
