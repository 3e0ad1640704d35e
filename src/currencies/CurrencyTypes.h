#pragma once

#include <string_view>

namespace game {

// The game's currencies. The numbers and the member names are part of the saved format (the
// names appear in keys such as "Currency_Coins" and "CoinsRewardIndex").
enum class CurrencyTypes { Coins = 0, Gem = 1, Diamond = 2, Cubes = 3 };

// The member name, as used in saved keys; "Unknown" for a value outside the enum.
constexpr std::string_view ToString(CurrencyTypes type) {
    switch (type) {
        case CurrencyTypes::Coins: return "Coins";
        case CurrencyTypes::Gem: return "Gem";
        case CurrencyTypes::Diamond: return "Diamond";
        case CurrencyTypes::Cubes: return "Cubes";
    }
    return "Unknown";
}

}  // namespace game
