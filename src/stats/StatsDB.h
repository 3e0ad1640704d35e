#pragma once

#include <vector>

#include "stats/Stat.h"

namespace Tavik::Stats {

// The authored stats, one per StatTypes value. The handler owns its copy; pointers to its
// stats stay valid as long as nobody adds or removes stats after the handler has started.
struct StatsDB {
    std::vector<Stat> stats;

    // The first stat of `statType`, or nullptr when the database has none.
    Stat* GetStat(StatTypes statType);
    const Stat* GetStat(StatTypes statType) const;
};

}  // namespace Tavik::Stats
