/*
 * Builds, copies and levels up a card. Constructors that take value vectors move them into shared
 * const arrays, and a plain copy points to the same arrays as its source; the stat getters read
 * them through ValueAtLevel. Level and spare copies change through Load, AddCard and LevelUp. The
 * upgrade checks ask the scene's CardsHandler for the needed count on each call, so without a
 * handler no card levels up.
 */
#include "cards/Card.h"

#include <algorithm>
#include <utility>

#include "cards/CardsHandler.h"

namespace Tavik::Cards {

Card::Values Card::Share(std::vector<float> values) {
    return std::make_shared<const std::vector<float>>(std::move(values));
}

Card::Card(const Card& card)
    : _id(card._id),
      _rarity(card._rarity),
      _statType(card._statType),
      _name(card._name),
      _description(card._description),
      _damage(card._damage),
      _defence(card._defence),
      _effect(card._effect),
      _duration(card._duration),
      _coolDown(card._coolDown),
      _icon(card._icon),
      _level(card._level),
      _cardCount(card._cardCount) {}

Card::Card(const Card& card, std::vector<float> damage, std::vector<float> defence, std::vector<float> effect,
           float duration, float coolDown)
    : _id(card._id),
      _rarity(card._rarity),
      _statType(card._statType),
      _name(card._name),
      _description(card._description),
      _damage(Share(std::move(damage))),
      _defence(Share(std::move(defence))),
      _effect(Share(std::move(effect))),
      _duration(duration),
      _coolDown(coolDown),
      _icon(card._icon),
      _level(card._level),
      _cardCount(card._cardCount) {}

Card::Card(std::string name, std::string description, CardRarity rarity, CardStatType statType,
           std::vector<float> damage, std::vector<float> defence, std::vector<float> effect, float duration,
           float coolDown, engine::SpriteRef icon)
    : _rarity(rarity),
      _statType(statType),
      _name(std::move(name)),
      _description(std::move(description)),
      _damage(Share(std::move(damage))),
      _defence(Share(std::move(defence))),
      _effect(Share(std::move(effect))),
      _duration(duration),
      _coolDown(coolDown),
      _icon(std::move(icon)) {}

float Card::ValueAtLevel(const Values& values) const {
    if (!values || values->empty()) return 0;
    const int last = static_cast<int>(values->size()) - 1;
    // The level is held inside the array: with three values, level 5 reads index 2.
    return (*values)[static_cast<std::size_t>(std::clamp(_level, 0, last))];
}

bool Card::IsReadyToUpgrade() const {
    const CardsHandler* handler = CardsHandler::GetInstance();
    if (!handler) return false;
    const int needed = handler->GetNeededCard(*this);
    // The count is never below 0, so without the first test a need of 0 would pass for every card.
    return needed != 0 && _cardCount >= needed;
}

void Card::LevelUp() {
    const CardsHandler* handler = CardsHandler::GetInstance();
    if (!handler || handler->IsCardMaxedOut(*this)) return;
    const int needed = handler->GetNeededCard(*this);
    if (needed == 0 || _cardCount < needed) return;
    // The need was read before the level changes, so the copies spent are exactly the number just
    // checked: 12 copies with a need of 10 leave 2.
    _level += 1;
    _cardCount -= needed;
}

void Card::Load(const std::optional<SaveUnit>& savedValue) {
    _level = savedValue ? std::max(0, savedValue->level) : 0;
    // A saved count of -3 becomes 0 and 2,000,000 becomes 1,000,000. The level has only a lower
    // bound here; ValueAtLevel copes with a high one.
    _cardCount = savedValue ? std::clamp(savedValue->count, 0, kMaxCardCount) : 0;
}

bool Card::Same(const Card* a, const Card* b) {
    if (!a || !b) return a == b;
    return a->ID() == b->ID();
}

}  // namespace Tavik::Cards
