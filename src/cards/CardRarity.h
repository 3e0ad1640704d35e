#pragma once

namespace Tavik::Cards {

// How rare a card is. The numbers index every per-rarity table (needed copies, frames,
// backgrounds) and are part of the authored data, so never reorder them.
enum class CardRarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

constexpr int kRarityCount = 5;

constexpr int ToIndex(CardRarity rarity) { return static_cast<int>(rarity); }

constexpr const char* RarityName(CardRarity rarity) {
    switch (rarity) {
        case CardRarity::Common: return "Common";
        case CardRarity::Uncommon: return "Uncommon";
        case CardRarity::Rare: return "Rare";
        case CardRarity::Epic: return "Epic";
        case CardRarity::Legendary: return "Legendary";
    }
    return "Unknown";
}

}  // namespace Tavik::Cards
