#pragma once

#include <array>
#include <memory>
#include <vector>

#include "enemies/IFactory.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class InGameUI;

// Turns the level table into waves of enemies. The level driver asks for one wave at a time
// (DoSpawn) and hears back when its last enemy has died (WaveEnd). A wave is placed by a timed
// routine in batches on five roads; each road has its own count of enemies still to come.
// Levels 1 to 4 consume their entry of `levels` (fresh again only when the scene is reloaded);
// from level 5 on the four entries of `loopGroups` are played in turn, from a working copy.
class EnemySpawner : public engine::Behaviour {
public:
    // One wave.
    struct SpawnGroup {
        float spawnDelay = 1;  // seconds waited after each batch
        int road1Count = 0;    // enemies still to come on roads[0]; counted down as they are placed
        int road2Count = 0;
        int road3Count = 0;
        int road4Count = 0;
        int road5Count = 0;
        int groupSize = 1;  // exclusive upper bound of the random batch size (lower bound 1)
        int healt = 5;      // exclusive upper bound of a regular enemy's random health (lower bound 5)
        bool boss = false;
        int bossHealth = 0;
        int bossRoad = -1;  // 0..4; any other value: no boss
        // Per road: already drawn in the current batch. Run-time only: all false at the start of
        // each wave and of each batch.
        std::array<bool, 5> control{};

        // Road r's count (r in 0..4).
        int& RoadCount(int r);
        int RoadCount(int r) const;
        int TotalCount() const;
    };

    // One level: its waves in order (at least five, and at least the driver's `waveCount`).
    struct Levels {
        std::vector<SpawnGroup> groups;
    };

    static constexpr int kRoadCount = 5;
    static constexpr int kTableLevels = 4;
    // Seconds between two enemies drawn on the same road within one batch.
    static constexpr float kSameRoadDelay = 0.5f;

    // Entry points of roads 1 to 5, authored in the scene builder: a placed enemy takes the road's
    // position and rotation.
    std::array<engine::Ref<engine::GameObject>, kRoadCount> roads;
    engine::Ref<InGameUI> gameUI;                 // found at scene start
    std::unique_ptr<IFactory> enemyFactory;       // an EnemyFactory made at scene start
    std::array<Levels, kTableLevels> levels;      // levels 1 to 4; consumed as enemies are placed
    std::array<Levels, kTableLevels> loopGroups;  // from level 5 on; never consumed
    Levels tempLoopGroups;                        // working copy of the current loop level, per wave
    int spawnMemory = 0;                          // enemies of the wave not yet dead (boss once placed)
    int levelIndex = 0;                           // table entry of the current level, 0..3
    bool spawnStarted = false;                    // a wave is open and deaths are counted

    // Starts wave `waveIndex` of the current level: opens the count and runs the wave's routine up
    // to its first wait (the boss and the first batch are placed before this returns). The boss
    // counts only once placed. A wave with nobody to die (a spent entry, a boss-only wave whose
    // boss the pool could not give) and a wave index the table lacks are logged and close at once
    // (WaveEnd), so that the ride goes on instead of waiting forever.
    void DoSpawn(int waveIndex);
    // Regular enemies (bosses not counted) of groups 0..4 of the table entry for `levelIndex`
    // (0-based level number), from `loopGroups` when the driver's LevelLoop is set. Read as the
    // counts stand, so ask before the level's first wave.
    int GetLevelCount(int levelIndex);
    // One enemy died: counts it down, calls the driver's WaveEnd when the wave is cleared, then
    // SetMeter(1). Ignored while no wave is open.
    void DeadEnemy();
    // Hands a dead enemy back to the pool, as `Enemy` whatever it was.
    void ReturnObject(engine::GameObject& enemy);
    // Asks the level driver to refresh its experience bar.
    void UpdateXp();

    void Awake() override;
    void Start() override;

private:
    // Places wave `waveIndex` in batches: the boss, then batches until every road count is spent,
    // or nothing at all when the level is already finished. The wave's group is `*tableGroup`
    // (an element of `levels`, which is consumed) when given, else the routine's own `loopCopy`
    // (a copy of the `tempLoopGroups` group): a later wave replaces `tempLoopGroups`, and a routine
    // still waiting out its last delay must not see the new copy's counts and place its wave again.
    engine::Routine Spawn(int waveIndex, SpawnGroup* tableGroup, SpawnGroup loopCopy);
    // One draw of a batch: a road index 0..4. `sameRoad` is set when the road was already drawn in
    // this batch: the enemy then comes kSameRoadDelay later.
    static int DrawRoad(SpawnGroup& group, bool& sameRoad);
    // True when the boss was placed (and counted).
    bool PlaceBoss(const SpawnGroup& group);
    // True when a regular enemy was placed on `road` (its count is then consumed).
    bool PlaceEnemy(SpawnGroup& group, int road);
    // Closes an open wave that has nothing left to die (see DoSpawn).
    void CloseEmptyWave(int waveIndex);
    // The level driver's side (absent driver: not finished, no loop, calls dropped).
    bool LevelFinished() const;
    bool LevelLoop() const;
    void NotifyWaveEnd();
    void StepMeter();
    void FindLevelDriver();
    // 0..3 for any level index (a damaged save can give a negative one).
    static int TableEntry(int levelIndex);
};

}  // namespace game
