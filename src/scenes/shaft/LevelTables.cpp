#include "scenes/shaft/LevelTables.h"

#include <algorithm>

namespace game::scenes {

namespace {

using Group = EnemySpawner::SpawnGroup;

EnemySpawner::Levels Level(std::vector<Group> waves) {
    EnemySpawner::Levels level;
    level.groups = std::move(waves);
    return level;
}

}  // namespace

EnemySpawner::SpawnGroup LevelTables::Wave(std::array<int, 5> roads, int groupSize, int healthBound,
                                           float delaySeconds, int bossHealth, int bossRoad) {
    Group g;
    g.spawnDelay = delaySeconds;
    g.road1Count = roads[0];
    g.road2Count = roads[1];
    g.road3Count = roads[2];
    g.road4Count = roads[3];
    g.road5Count = roads[4];
    g.groupSize = groupSize;
    g.healt = healthBound;
    g.boss = bossHealth > 0;
    g.bossHealth = bossHealth;
    g.bossRoad = bossHealth > 0 ? bossRoad : -1;
    return g;
}

std::array<EnemySpawner::Levels, 4> LevelTables::Levels() {
    return {
        // Level 1: the first ride. Two or three at a time from the side walls first, so the new
        // player sees them come down; the weakest enemies of the game, no boss.
        Level({Wave({1, 0, 0, 0, 1}, 2, 8, 2.5f), Wave({1, 0, 1, 0, 1}, 2, 8, 2.5f), Wave({0, 1, 1, 1, 0}, 3, 8, 2.5f),
               Wave({1, 1, 0, 1, 1}, 3, 8, 2.5f), Wave({1, 1, 1, 1, 1}, 3, 8, 2.5f)}),
        // Level 2: more enemies, tougher ones, still no boss.
        Level({Wave({1, 1, 0, 1, 1}, 3, 12, 2.0f), Wave({1, 1, 1, 1, 1}, 3, 12, 2.0f),
               Wave({2, 1, 1, 1, 1}, 3, 12, 2.0f), Wave({1, 1, 2, 1, 1}, 4, 12, 2.0f),
               Wave({2, 1, 1, 1, 2}, 4, 12, 2.0f)}),
        // Level 3: tougher again, and the first boss, in the last wave.
        Level({Wave({1, 1, 1, 1, 1}, 3, 16, 2.0f), Wave({2, 1, 1, 1, 1}, 3, 16, 2.0f),
               Wave({1, 1, 2, 1, 1}, 4, 16, 1.8f), Wave({2, 1, 1, 1, 2}, 4, 16, 1.8f),
               Wave({2, 1, 2, 1, 2}, 4, 16, 1.8f, 60, 2)}),
        // Level 4: two bosses, one mid-ride and one in the last wave.
        Level({Wave({1, 1, 2, 1, 1}, 3, 20, 1.8f), Wave({2, 1, 1, 1, 2}, 4, 20, 1.8f),
               Wave({2, 1, 1, 1, 2}, 4, 20, 1.8f, 80, 0), Wave({2, 1, 2, 1, 2}, 4, 20, 1.6f),
               Wave({2, 2, 1, 2, 2}, 4, 20, 1.6f, 120, 2)}),
    };
}

std::array<EnemySpawner::Levels, 4> LevelTables::LoopGroups() {
    // Played in turn from level 5 on, each with a boss in its last wave; entries 1 and 3 bring
    // a second one mid-ride.
    return {
        Level({Wave({1, 1, 2, 1, 1}, 4, 24, 1.6f), Wave({2, 1, 1, 1, 2}, 4, 24, 1.6f),
               Wave({2, 1, 2, 1, 2}, 4, 24, 1.6f), Wave({2, 2, 1, 2, 2}, 4, 24, 1.5f),
               Wave({2, 2, 2, 2, 2}, 5, 24, 1.5f, 150, 2)}),
        Level({Wave({2, 1, 1, 1, 2}, 4, 28, 1.6f), Wave({2, 1, 2, 1, 2}, 4, 28, 1.6f, 120, 0),
               Wave({2, 2, 1, 2, 2}, 4, 28, 1.5f), Wave({2, 2, 2, 2, 2}, 5, 28, 1.5f),
               Wave({2, 2, 3, 2, 2}, 5, 28, 1.4f, 180, 4)}),
        Level({Wave({2, 1, 2, 1, 2}, 4, 32, 1.5f), Wave({2, 2, 1, 2, 2}, 4, 32, 1.5f),
               Wave({2, 2, 2, 2, 2}, 5, 32, 1.4f), Wave({2, 2, 3, 2, 2}, 5, 32, 1.4f),
               Wave({3, 2, 2, 2, 3}, 5, 32, 1.3f, 220, 2)}),
        Level({Wave({2, 2, 2, 2, 2}, 5, 40, 1.4f), Wave({2, 2, 2, 2, 2}, 5, 40, 1.4f, 150, 1),
               Wave({3, 2, 2, 2, 3}, 5, 40, 1.3f), Wave({3, 2, 3, 2, 3}, 5, 40, 1.3f),
               Wave({3, 3, 2, 3, 3}, 6, 40, 1.2f, 300, 2)}),
    };
}

std::vector<int> LevelTables::IncrementalPrices() {
    return {0, 20, 35, 50, 70, 95, 125, 160, 200, 250, 310, 380, 460, 550, 650, 760};
}

std::vector<SkillCard> LevelTables::GunSkills() {
    const auto counted = [](BulletState type) {
        SkillCard s;
        s.bulletType = type;
        s.templateIndex = 0;  // the default shot of the gun's level
        s.cooldown = 0;
        s.cooldown2BaseValue = static_cast<float>(kCountedSkillInterval);
        s.cooldown2 = s.cooldown2BaseValue;
        return s;
    };
    const auto grenade = [](int templateIndex, float cooldownSeconds) {
        SkillCard s;
        s.bulletType = BulletState::GrenadeShot;
        s.templateIndex = templateIndex;
        s.cooldown = cooldownSeconds;
        return s;
    };
    return {counted(BulletState::DoubleShot), counted(BulletState::Diagonal), grenade(5, 4.0f), grenade(6, 5.0f),
            grenade(7, 6.0f)};
}

int LevelTables::LargestWave() {
    int largest = 0;
    for (const auto& table : {Levels(), LoopGroups()})
        for (const EnemySpawner::Levels& level : table)
            for (const Group& g : level.groups) largest = std::max(largest, g.TotalCount());
    return largest;
}

int LevelTables::MostGemsInARide() {
    int most = 0;
    for (const auto& table : {Levels(), LoopGroups()})
        for (const EnemySpawner::Levels& level : table) {
            int gems = 0;
            for (int w = 0; w < kWaveCount && w < static_cast<int>(level.groups.size()); ++w) {
                const Group& g = level.groups[static_cast<std::size_t>(w)];
                gems += kGemsPerKill * g.TotalCount() + (g.boss ? kGemsPerBoss : 0);
            }
            most = std::max(most, gems);
        }
    return most;
}

}  // namespace game::scenes
