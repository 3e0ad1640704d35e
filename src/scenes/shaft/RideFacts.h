#pragma once

#include <string>

namespace game::scenes {

// What one ride of a level number brings, read from LevelTables so that nothing written about
// the tables can drift from them: the enemies, their health, the bosses and how long the
// spawner takes to place them. Health is in hit points, time in seconds of game time.
struct RideFacts {
    int levelNumber = 1;       // counted from 1, as the player sees it
    bool loop = false;         // from the loop table (level 5 on), else from the first four levels
    int entry = 0;             // index 0..3 in that table
    int waves = 0;             // waves a ride plays
    int enemies = 0;           // regular enemies, bosses not counted
    int healthLow = 5;         // lowest health of a regular enemy (the spawner's floor)
    int healthHigh = 5;        // highest health of a regular enemy in the ride
    double regularHealth = 0;  // expected total health of the regular enemies (uniform draws)
    int bosses = 0;
    int bossHealth = 0;  // total health of the ride's bosses
    int strongestBoss = 0;
    // Upper bound of the time the spawner spends placing the ride: every enemy its own batch.
    double spawnSeconds = 0;

    double ExpectedTotalHealth() const { return regularHealth + bossHealth; }

    static RideFacts For(int levelNumber);
    // One CSV row per level number 1..lastLevel, with a header row: what --print-tables shows.
    static std::string TablesCsv(int lastLevel);
};

}  // namespace game::scenes
