/*
 * Stores cards so that each ID equals its index: SetCard and Add write the ID first, while the
 * pointer still holds the card, and ignore null.
 */
#include "cards/CardDB.h"

#include <utility>

namespace Tavik::Cards {

CardPtr CardDB::GetCard(int id) const {
    if (id < 0 || id >= CardCount()) return nullptr;
    return cards[static_cast<std::size_t>(id)];
}

void CardDB::SetCard(int id, CardPtr card) {
    if (id < 0 || id >= CardCount() || !card) return;
    card->SetID(id);
    cards[static_cast<std::size_t>(id)] = std::move(card);
}

void CardDB::Add(CardPtr card) {
    if (!card) return;
    card->SetID(CardCount());
    cards.push_back(std::move(card));
}

}  // namespace Tavik::Cards
