/*
 * Turns a stat's saved level into its current effect. Load settles the level limit, bounds the
 * saved level and then recomputes the cached effectMagnitude; Upgrade raises the level, refreshes
 * that cache and saves. Both take the value from EffectAt, so code that changes level must also
 * refresh effectMagnitude.
 */
#include "stats/Stat.h"

#include <algorithm>
#include <utility>

#include "helpers/SaturatingMath.h"
#include "level/SaveLoadManager.h"
#include "platform/core/Log.h"

namespace Tavik::Stats {

Stat::Stat(std::string statName, std::string statDescription, engine::SpriteRef statIcon, int statMaxLevel,
           float statBaseValue, float statCeilValue, StatTypes type)
    : statType(type),
      baseValue(statBaseValue),
      ceilValue(statCeilValue),
      effectMagnitude(statBaseValue),
      maxLevel(statMaxLevel),
      name(std::move(statName)),
      description(std::move(statDescription)),
      icon(std::move(statIcon)) {}

void Stat::Load() {
    if (maxLevel < 1) {
        engine::Log::Warning("Stat " + std::string(ToString(statType)) + " has maxLevel " + std::to_string(maxLevel) +
                             "; it is read as 1.");
        // Has to happen before the clamp below, since std::clamp is undefined when its upper bound
        // is under its lower one.
        maxLevel = 1;
    }
    level = game::SaveLoadManager::GetStat(ToString(statType));
    if (level < 0 || level > maxLevel) {
        // With maxLevel 10, a saved 14 becomes 10 and a saved -3 becomes 0.
        const int read = std::clamp(level, 0, maxLevel);
        engine::Log::Warning("Saved level " + std::to_string(level) + " of stat " + std::string(ToString(statType)) +
                             " is outside 0.." + std::to_string(maxLevel) + "; it is read as " + std::to_string(read) +
                             ".");
        level = read;
    }
    effectMagnitude = EffectAt(level);
}

void Stat::Save() const { game::SaveLoadManager::SetStat(ToString(statType), level); }

void Stat::Upgrade() {
    level = Helpers::SaturatingAdd(level, 1);
    effectMagnitude = EffectAt(level);
    Save();
}

void Stat::GetEffectValues(float& from, float& to) const {
    from = EffectAt(level);
    to = EffectAt(Helpers::SaturatingAdd(level, 1));
}

float Stat::EffectAt(int atLevel) const {
    // A maxLevel below 1 would divide by zero before Load has corrected it.
    const float t = std::clamp(static_cast<float>(atLevel) / static_cast<float>(std::max(maxLevel, 1)), 0.0f, 1.0f);
    // From 10 to 30 with maxLevel 4, level 1 gives t = 0.25 and 15; level 6 is clamped to t = 1
    // and gives 30.
    return baseValue + (ceilValue - baseValue) * t;
}

}  // namespace Tavik::Stats
