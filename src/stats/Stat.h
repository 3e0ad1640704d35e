#pragma once

#include <string>

#include "platform/ui/SpriteRef.h"
#include "stats/StatTypes.h"

namespace Tavik::Stats {

// One upgradeable stat: authored data (range, maximum level, texts, icon) plus its level, which
// lives in the saved state under "Stat_" + the member name of its type. The effect slides
// linearly from baseValue at level 0 to ceilValue at maxLevel and stays there above it.
class Stat {
public:
    StatTypes statType = StatTypes::Attack;
    float baseValue = 0.0f;
    float ceilValue = 1.0f;
    float effectMagnitude = 0.0f;  // derived from level; not authored
    int level = 0;                 // restored from and written to the saved state; not authored
    int maxLevel = 1;              // at least 1; a smaller value is read as 1 (logged at Load)
    std::string name;
    std::string description;
    engine::SpriteRef icon;

    Stat() = default;
    // Leaves the level at 0 (and the effect at baseValue) until Init or Load.
    Stat(std::string name, std::string description, engine::SpriteRef icon, int maxLevel, float baseValue,
         float ceilValue, StatTypes statType);

    StatTypes StatType() const { return statType; }
    int MaxLevel() const { return maxLevel; }
    int Level() const { return level; }
    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    const engine::SpriteRef& Icon() const { return icon; }
    int ID() const { return id_; }
    void SetID(int value) { id_ = value; }
    void Assign(int id) { id_ = id; }

    // Same as Load.
    void Init() { Load(); }
    // Reads the saved level (0 when absent; a negative one is damaged and reads 0, logged).
    void Load();
    // Writes the level under the stat's key.
    void Save() const;
    // One level up, saved at once.
    void Upgrade();

    float GetEffect() const { return effectMagnitude; }
    // The effect now and after one more level.
    void GetEffectValues(float& from, float& to) const;
    // The effect at any level, in single precision.
    float EffectAt(int atLevel) const;

private:
    int id_ = 0;
};

}  // namespace Tavik::Stats
