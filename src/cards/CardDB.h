#pragma once

#include <string>
#include <vector>

#include "cards/Card.h"

namespace Tavik::Cards {

// The authored card database: every card at the index equal to its ID, from most common to
// rarest, and the collection's name, which prefixes every saved key of the collection.
class CardDB {
public:
    CardDB() = default;
    explicit CardDB(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    int CardCount() const { return static_cast<int>(cards.size()); }

    // The card at `id`, or nullptr when `id` is outside 0..CardCount()-1.
    CardPtr GetCard(int id) const;
    // Replaces the card at `id` (and gives it that ID); nothing when `id` is out of range.
    void SetCard(int id, CardPtr card);
    // Appends `card` with the next ID; authoring only.
    void Add(CardPtr card);

    std::vector<CardPtr> cards;

private:
    std::string _name;
};

}  // namespace Tavik::Cards
