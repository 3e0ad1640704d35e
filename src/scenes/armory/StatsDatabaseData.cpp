#include "scenes/armory/StatsDatabaseData.h"

#include <string>

namespace game::scenes {

using Tavik::Stats::Stat;
using Tavik::Stats::StatsHandler;
using Tavik::Stats::StatTypes;

Tavik::Stats::StatsDB StatsDatabaseData::Database() {
    Tavik::Stats::StatsDB db;
    // Attack multiplies the fighter's base damage: x1.0 to x3.0, +0.1 a level.
    db.stats.emplace_back("Attack", "Hit harder with every tap", engine::SpriteRef("gun"), 20, 1.0f, 3.0f,
                          StatTypes::Attack);
    // Defence is a rating from 0 to 60 %, +3 % a level. Nothing hits the fighter in the Armory and
    // the Armory's stats stay out of the shafts, so the words promise a rating, not protection.
    db.stats.emplace_back("Defence", "Your defence rating", engine::SpriteRef("shield"), 20, 0.0f, 0.6f,
                          StatTypes::Defence);
    // Income is a rating from +0 to +100 %, +5 % a level; no coins are paid by it (see Defence).
    db.stats.emplace_back("Income", "Your income rating", engine::SpriteRef("coin_plus"), 20, 0.0f, 1.0f,
                          StatTypes::Income);
    return db;
}

namespace {
StatsHandler::StatUnit Unit(int id, StatTypes type, std::string prefix, std::string suffix, float multiplier,
                            bool wholeNumbers, float basePrice, float priceStep) {
    StatsHandler::StatUnit unit;
    unit.id = id;
    unit.statType = type;
    unit.prefix = std::move(prefix);
    unit.suffix = std::move(suffix);
    unit.UITextMultiplier = multiplier;
    unit.offset = 0.0f;  // the numbers are shown as they are, scaled only
    unit.isUsingUnitText = wholeNumbers;
    unit.basePrice = basePrice;
    unit.priceStep = priceStep;  // coins: the price rises by this much a level
    return unit;
}
}  // namespace

std::vector<StatsHandler::StatUnit> StatsDatabaseData::Units() {
    std::vector<StatsHandler::StatUnit> units;
    // Attack as a multiplier with one decimal (x1.3); the percentages move in whole steps of
    // 3 and 5, so they read best whole (ToUnitString rounds them).
    units.push_back(Unit(0, StatTypes::Attack, "x", "", 1.0f, false, 100.0f, 50.0f));
    units.push_back(Unit(1, StatTypes::Defence, "", "%", 100.0f, true, 80.0f, 40.0f));
    units.push_back(Unit(2, StatTypes::Income, "+", "%", 100.0f, true, 150.0f, 75.0f));
    return units;
}

}  // namespace game::scenes
