/*
 * Turns a hand-written table of cards into a CardDB. Entries lists the cards as plain rows, Levels
 * expands a base and a growth rate into the per-level values of a row, and BuildArmoryCardDatabase
 * moves each row into a shared Card and adds it in table order. Nothing is cached between calls,
 * so each call computes the whole table again.
 */
#include "scenes/armory/CardDatabaseData.h"

#include <cmath>
#include <vector>

#include "cards/CardDB.h"

namespace game::scenes {

namespace {

using Tavik::Cards::Card;
using Tavik::Cards::CardRarity;
using Tavik::Cards::CardStatType;

// Short names for the table below, where they are joined with | to say which stats a card has.
constexpr CardStatType kDamage = CardStatType::damage;
constexpr CardStatType kDefence = CardStatType::defence;
constexpr CardStatType kDuration = CardStatType::duration;
constexpr CardStatType kCoolDown = CardStatType::coolDown;
constexpr CardStatType kEffect = CardStatType::effect;
constexpr CardStatType kCount = CardStatType::count;

// One value per card level (0..14, the length of a rarity's copies row plus its cap): `base`
// at level 0, rising by `growth` of the base per level, rounded to one decimal.
std::vector<float> Levels(float base, float growth) {
    // Growth is linear, always a share of the base and not of the previous level. Levels(4, 0.18f)
    // gives 4 at level 0, 4.72 rounded to 4.7 at level 1, and 4 * 3.52 = 14.08 rounded to 14.1 at
    // level 14.
    std::vector<float> values;
    // The bound is inclusive and yields 15 values. It has to follow the rarity copies rows if
    // their length changes, or the top levels would have no value of their own.
    for (int level = 0; level <= 14; ++level)
        values.push_back(std::round(base * (1.0f + growth * static_cast<float>(level)) * 10.0f) / 10.0f);
    return values;
}

// One table row, in the order in which the Card constructor takes its arguments. The fields are
// filled by position, so reordering them means reordering every row of the table.
struct Entry {
    const char* name;
    const char* description;
    CardRarity rarity;
    // Must agree with the value lists: in the table, a damage, defence or effect flag goes with a
    // filled list, and a missing flag with an empty one.
    CardStatType stats;
    std::vector<float> damage;
    std::vector<float> defence;
    std::vector<float> effect;
    // Unlike the three lists, duration and cool-down are single numbers that do not grow with the
    // level. Cards without the matching flag carry 0 here.
    float duration;  // seconds
    float coolDown;  // seconds
    const char* icon;
};

// The rows run by rarity: 7 common, 6 uncommon, 5 rare, 4 epic and 3 legendary. A new card belongs
// in its rarity's group, since the database receives the cards in this order.
std::vector<Entry> Entries() {
    // Stands for a stat the card does not have; being empty, it holds no value even for level 0.
    const std::vector<float> none;
    return {
        // Common
        {"Rusty Pistol", "An old sidearm. Still goes bang.", CardRarity::Common, kDamage | kCoolDown, Levels(10, 0.15f),
         none, none, 0, 0.8f, "gun"},
        {"Leather Vest", "Soft leather that takes the edge off a hit.", CardRarity::Common, kDefence, none,
         Levels(5, 0.15f), none, 0, 0, "vest"},
        {"Lucky Coin", "Extra coins from every fight, in percent.", CardRarity::Common, kEffect, none, none,
         Levels(5, 0.2f), 0, 0, "coin_plus"},
        {"Field Bandage", "Heals a little over a few seconds.", CardRarity::Common, kEffect | kDuration, none, none,
         Levels(8, 0.15f), 4, 0, "health"},
        {"Sling Shot", "Cheap, quick, and surprisingly painful.", CardRarity::Common, kDamage | kCoolDown,
         Levels(6, 0.15f), none, none, 0, 0.5f, "sling"},
        {"Tin Helmet", "Keeps the worst off your head.", CardRarity::Common, kDefence, none, Levels(4, 0.18f), none, 0,
         0, "helmet"},
        {"Quick Boots", "Run faster for a short while, in percent.", CardRarity::Common, kEffect | kDuration, none,
         none, Levels(10, 0.12f), 5, 0, "speed"},
        // Uncommon
        {"Twin Barrels", "Two shots for the price of one.", CardRarity::Uncommon, kDamage | kCoolDown,
         Levels(18, 0.15f), none, none, 0, 1.2f, "double_shot"},
        {"Chain Mail", "Linked rings that hold against blades.", CardRarity::Uncommon, kDefence | kDuration, none,
         Levels(12, 0.15f), none, 6, 0, "chain_mail"},
        {"Fire Flask", "Sets the ground ablaze; burns every second.", CardRarity::Uncommon,
         kDamage | kDuration | kCoolDown, Levels(6, 0.2f), none, none, 3, 6, "flask"},
        {"Frost Charm", "Slows enemies nearby, in percent.", CardRarity::Uncommon, kEffect | kDuration, none, none,
         Levels(20, 0.1f), 3, 0, "ice"},
        {"Medic Kit", "Restores health when it is ready.", CardRarity::Uncommon, kEffect | kCoolDown, none, none,
         Levels(25, 0.15f), 0, 20, "medkit"},
        {"Scatter Gun", "Spreads pellets over a wide cone.", CardRarity::Uncommon, kDamage | kCount, Levels(8, 0.15f),
         none, none, 0, 0, "diagonal_shot"},
        // Rare
        {"Pineapple Grenade", "Throws a grenade into the crowd.", CardRarity::Rare, kDamage | kCoolDown,
         Levels(60, 0.15f), none, none, 0, 5, "grenade"},
        {"Steel Plate", "Heavy plate armour for the front line.", CardRarity::Rare, kDefence | kDuration, none,
         Levels(25, 0.15f), none, 8, 0, "steel_plate"},
        {"Rapid Trigger", "Fire faster for a while, in percent.", CardRarity::Rare, kEffect | kDuration, none, none,
         Levels(30, 0.1f), 6, 0, "fire_rate"},
        {"Spinning Blades", "Blades circle you and cut what comes close.", CardRarity::Rare, kDamage | kDuration,
         Levels(15, 0.18f), none, none, 8, 0, "blades"},
        {"Gem Magnet", "Pulls gems from further away, in metres.", CardRarity::Rare, kEffect, none, none,
         Levels(3, 0.1f), 0, 0, "magnet"},
        // Epic
        {"Blast Cannon", "A shell that knocks back everything it hits.", CardRarity::Epic, kDamage | kCoolDown,
         Levels(150, 0.15f), none, none, 0, 8, "blast"},
        {"Aegis Shield", "A barrier that soaks up damage, then rests.", CardRarity::Epic,
         kDefence | kDuration | kCoolDown, none, Levels(60, 0.15f), none, 5, 15, "shield"},
        {"Star Charm", "Raises every hit, in percent.", CardRarity::Epic, kEffect | kDuration, none, none,
         Levels(40, 0.1f), 10, 0, "star_charm"},
        {"Crystal Heart", "Tougher skin and more health, in percent.", CardRarity::Epic, kDefence | kEffect, none,
         Levels(40, 0.15f), Levels(15, 0.1f), 0, 0, "heart"},
        // Legendary
        {"Dragon Breath", "A roaring cone of fire that burns for long.", CardRarity::Legendary,
         kDamage | kDuration | kCoolDown, Levels(300, 0.15f), none, none, 6, 12, "fire"},
        {"Diamond Armour", "Hardest armour there is; reflects a share of hits.", CardRarity::Legendary,
         kDefence | kEffect, none, Levels(150, 0.15f), Levels(10, 0.1f), 0, 0, "armour"},
        {"Golden Idol", "Doubles the coins of a fight now and then.", CardRarity::Legendary, kEffect | kCoolDown, none,
         none, Levels(100, 0.1f), 0, 30, "idol"},
    };
}

}  // namespace

std::shared_ptr<Tavik::Cards::CardDB> BuildArmoryCardDatabase() {
    auto db = std::make_shared<Tavik::Cards::CardDB>("Armory");
    // The temporary vector lives until the loop ends, and the non-const reference lets the three
    // lists be moved out instead of copied. Each entry is used once, so leaving it emptied is
    // harmless.
    for (Entry& e : Entries())
        db->Add(std::make_shared<Card>(e.name, e.description, e.rarity, e.stats, std::move(e.damage),
                                       std::move(e.defence), std::move(e.effect), e.duration, e.coolDown,
                                       engine::SpriteRef(e.icon)));
    return db;
}

}  // namespace game::scenes
