#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardRarity.h"
#include "cards/CardStatType.h"
#include "helpers/SaturatingMath.h"
#include "platform/ui/SpriteRef.h"

namespace Tavik::Cards {

class CardsHandler;

// One equipment card: authored values (rarity, stats per level, texts, picture) plus the
// player's progress on it (level and spare copies). The database's Card objects are the live
// ones; views, slots and the panel all hold the same shared instance per id.
class Card {
public:
    using Values = std::shared_ptr<const std::vector<float>>;

    // More spare copies than any level table needs (its top step is 1000); a saved count above
    // it is damaged and reads as this.
    static constexpr int kMaxCardCount = 1'000'000;

    // The card's saved form; written as {"id":..,"count":..,"level":..} in this order.
    struct SaveUnit {
        int id = 0;
        int count = 0;
        int level = 0;
        SaveUnit() = default;
        SaveUnit(int id_, int count_, int level_) : id(id_), count(count_), level(level_) {}
        void Deconstruct(int& countOut, int& levelOut) const {
            countOut = count;
            levelOut = level;
        }
        bool operator==(const SaveUnit&) const = default;
    };

    // Everything but IsEquipped (false on the copy); the value arrays are shared, not copied.
    Card(const Card& card);
    // Identity, texts, picture and progress of `card`, with new values.
    Card(const Card& card, std::vector<float> damage, std::vector<float> defence, std::vector<float> effect,
         float duration, float coolDown);
    // A fresh card: ID 0, level 0, no copies.
    Card(std::string name, std::string description, CardRarity rarity, CardStatType statType, std::vector<float> damage,
         std::vector<float> defence, std::vector<float> effect, float duration, float coolDown, engine::SpriteRef icon);
    Card& operator=(const Card&) = delete;

    int ID() const { return _id; }
    CardRarity Rarity() const { return _rarity; }
    CardStatType StatType() const { return _statType; }
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    float Duration() const { return _duration; }
    float CoolDown() const { return _coolDown; }
    const engine::SpriteRef& Icon() const { return _icon; }
    int Level() const { return _level; }
    int CardCount() const { return _cardCount; }

    // The value at the current level (the last one past the array's end); 0 for no values.
    float Damage() const { return ValueAtLevel(_damage); }
    float Defence() const { return ValueAtLevel(_defence); }
    float Effect() const { return ValueAtLevel(_effect); }

    // Never owned: level 0 and no copies.
    bool IsLocked() const { return _level == 0 && _cardCount == 0; }
    // Enough copies for the next level by the scene's cards handler (false without one, or
    // when its table needs 0). Does not look at the level cap.
    bool IsReadyToUpgrade() const;

    // Spare copies never go past kMaxCardCount nor below 0, whatever was saved or added.
    void AddCard(int amount = 1) { _cardCount = Helpers::SaturatingAddClamped(_cardCount, amount, 0, kMaxCardCount); }
    // Spends the needed copies for one level, unless capped, the need is 0 or copies are short.
    void LevelUp();

    SaveUnit GetSaveUnit() const { return {_id, _cardCount, _level}; }
    // Takes level and copies from the saved value (its id is not looked at); none locks the card.
    void Load(const std::optional<SaveUnit>& savedValue);
    std::shared_ptr<Card> Clone() const { return std::make_shared<Card>(*this); }

    // Set by the database when the card is placed at its index.
    void SetID(int id) { _id = id; }

    bool IsEquipped = false;  // true while an equip slot holds the card; not saved

    // Same ID, or both absent.
    static bool Same(const Card* a, const Card* b);
    bool operator==(const Card& other) const { return _id == other._id; }

private:
    static Values Share(std::vector<float> values);
    float ValueAtLevel(const Values& values) const;

    int _id = 0;
    CardRarity _rarity = CardRarity::Common;
    CardStatType _statType = CardStatType::none;
    std::string _name;
    std::string _description;
    Values _damage;
    Values _defence;
    Values _effect;
    float _duration = 0;
    float _coolDown = 0;
    engine::SpriteRef _icon;
    int _level = 0;
    int _cardCount = 0;
};

using CardPtr = std::shared_ptr<Card>;

}  // namespace Tavik::Cards
