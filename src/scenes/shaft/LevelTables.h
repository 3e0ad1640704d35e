#pragma once

#include <array>
#include <vector>

#include "character/SkillCard.h"
#include "enemies/EnemySpawner.h"

namespace game::scenes {

// The authored numbers of the level scenes: waves, prices, the gun's skills and the tunables
// of the character and the enemies. Every level scene plays the same tables: the level number
// chooses the entry, the scene only chooses the look.
//
// Balance, in short: a fresh character (10 health, gun level 0: 2 damage every 0.4 s) that only
// stands on the start zone clears level 1. Levels 2 to 4 add health, numbers and bosses, so they
// need the cards of the level-ups and the shop; the loop levels are harder again. The counts,
// health and bosses of each level are not repeated here, where they would drift from the
// numbers: RideFacts reads them from these tables, and `shaftfire --print-tables` prints them.
// With a full shop the gun deals 0.5 x 10 power + 2 x 5 tiers + 2 = 17 a shot (GunController).
struct LevelTables {
    static constexpr int kWaveCount = 5;          // InGameUI::waveCount: waves 0 to 4 per ride
    static constexpr int kLevelCountOfGame = 3;   // scenes 1 to 3
    static constexpr float kStartingHealth = 10;  // CharacterCombat::characterHealth
    static constexpr float kStartingArmour = 0;
    static constexpr float kBaseGunCoolDown = 0.4f;  // seconds between shots at fire-rate level 0
    static constexpr int kStartingGunLevel = 0;
    // Seconds between two attacks of an enemy. From gun incremental level 11 on enemies attack
    // every kEnemyCooldown - 0.5 s, so this stays well above 0.5.
    static constexpr float kEnemyCooldown = 1.6f;
    static_assert(kEnemyCooldown - 0.5f >= 1.0f, "enemies would attack more than once a second");
    static constexpr float kEnemyWallSpeed = 2.4f;  // m/s down the walls; half of it on the floor
    static constexpr float kTargetRange = 15;       // m: the gun reaches the roads' tops
    // Standing time to fill a zone. The areas reopen 2.4 s after a ride's stop, so a player who
    // stays on the start zone has about five seconds to step off before the next ride starts.
    static constexpr float kStartFillSeconds = 2.5f;
    static constexpr float kShopFillSeconds = 1.5f;
    static constexpr int kCountedSkillInterval = 10;  // shots between two double shots / volleys

    // One wave: enemies per road (roads 1 to 5), the batch bound, the health bound (exclusive) and
    // the pause after each batch in seconds; optionally a boss of `bossHealth` on road `bossRoad`.
    static EnemySpawner::SpawnGroup Wave(std::array<int, 5> roads, int groupSize, int healthBound, float delaySeconds,
                                         int bossHealth = 0, int bossRoad = -1);
    // Levels 1 to 4 and the loop levels (played in turn from level 5 on); each entry has
    // kWaveCount waves.
    static std::array<EnemySpawner::Levels, 4> Levels();
    static std::array<EnemySpawner::Levels, 4> LoopGroups();
    // Price of an incremental purchase by its saved level 0 to 15, rising; the first is free.
    static std::vector<int> IncrementalPrices();
    // The gun's five skills: 0 double shot and 1 diagonal volley (counted, every 10 shots), 2 to
    // 4 the blast, burning and freezing grenades (templates 5, 6, 7) on their own timers.
    static std::vector<SkillCard> GunSkills();
    // Regular enemies of the largest wave of either table.
    static int LargestWave();
    // Gems dropped by the richest ride (5 a kill, 15 a boss); they lie on the floor until the
    // ride ends, so the pickup pool holds this many at once.
    static int MostGemsInARide();
    static constexpr int kGemsPerKill = 5;
    static constexpr int kGemsPerBoss = 15;
};

}  // namespace game::scenes
