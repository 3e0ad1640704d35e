#include "scenes/shaft/RideFacts.h"

#include <algorithm>
#include <cstdio>

#include "scenes/shaft/LevelTables.h"

namespace game::scenes {

RideFacts RideFacts::For(int levelNumber) {
    RideFacts facts;
    facts.levelNumber = std::max(1, levelNumber);
    // The spawner's rule: levels 1 to 4 play their own entry, later levels the loop table in turn.
    facts.loop = facts.levelNumber > 4;
    facts.entry = (facts.levelNumber - 1) % 4;
    const auto table = facts.loop ? LevelTables::LoopGroups() : LevelTables::Levels();
    const auto& groups = table[static_cast<std::size_t>(facts.entry)].groups;
    facts.waves = std::min<int>(LevelTables::kWaveCount, static_cast<int>(groups.size()));
    for (int w = 0; w < facts.waves; ++w) {
        const EnemySpawner::SpawnGroup& g = groups[static_cast<std::size_t>(w)];
        const int count = g.TotalCount();
        // Health is drawn uniformly from 5 up to healt - 1 (just 5 when healt is 5 or less).
        const int high = std::max(facts.healthLow, g.healt - 1);
        facts.enemies += count;
        facts.healthHigh = std::max(facts.healthHigh, high);
        facts.regularHealth += count * (facts.healthLow + high) / 2.0;
        facts.spawnSeconds += count * g.spawnDelay;
        if (g.boss && g.bossRoad >= 0 && g.bossRoad < EnemySpawner::kRoadCount) {
            ++facts.bosses;
            facts.bossHealth += g.bossHealth;
            facts.strongestBoss = std::max(facts.strongestBoss, g.bossHealth);
        }
    }
    return facts;
}

std::string RideFacts::TablesCsv(int lastLevel) {
    std::string csv =
        "level,table,entry,waves,enemies,health_low,health_high,regular_health,bosses,boss_health,strongest_boss,"
        "expected_total_health,spawn_seconds_max\n";
    char row[256];
    for (int level = 1; level <= lastLevel; ++level) {
        const RideFacts f = For(level);
        std::snprintf(row, sizeof row, "%d,%s,%d,%d,%d,%d,%d,%.1f,%d,%d,%d,%.1f,%.1f\n", f.levelNumber,
                      f.loop ? "loop" : "levels", f.entry, f.waves, f.enemies, f.healthLow, f.healthHigh,
                      f.regularHealth, f.bosses, f.bossHealth, f.strongestBoss, f.ExpectedTotalHealth(),
                      f.spawnSeconds);
        csv += row;
    }
    // The shop: one price list for the three upgrades, by the level a purchase is made at.
    csv += "\nupgrade_level,price\n";
    const std::vector<int> prices = LevelTables::IncrementalPrices();
    for (std::size_t l = 0; l < prices.size(); ++l) csv += std::to_string(l) + "," + std::to_string(prices[l]) + "\n";
    return csv;
}

}  // namespace game::scenes
