/*
 * Finds a stat by type with a linear search in which the first match wins; both overloads share
 * it.
 */
#include "stats/StatsDB.h"

namespace Tavik::Stats {

const Stat* StatsDB::GetStat(StatTypes statType) const {
    for (const Stat& s : stats)
        if (s.statType == statType) return &s;
    return nullptr;
}

Stat* StatsDB::GetStat(StatTypes statType) {
    return const_cast<Stat*>(static_cast<const StatsDB*>(this)->GetStat(statType));
}

}  // namespace Tavik::Stats
