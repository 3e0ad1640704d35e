#pragma once

#include <vector>

#include "stats/StatsDB.h"
#include "stats/StatsHandler.h"

namespace game::scenes {

// The Armory's authored stats: the database (ranges, level caps, texts, icons) and the shop
// units that sell them (number formats and prices in coins).
class StatsDatabaseData {
public:
    static Tavik::Stats::StatsDB Database();
    // One unit per row, in row order, ids equal to their index; statUI is left for the builder.
    static std::vector<Tavik::Stats::StatsHandler::StatUnit> Units();
};

}  // namespace game::scenes
