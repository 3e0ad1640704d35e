#pragma once

#include <string_view>

namespace Tavik::Stats {

// The upgradeable stats. The numbers and the member names are part of the saved format: the
// names appear in the keys "Stat_Attack", "Stat_Defence" and "Stat_Income".
enum class StatTypes { Attack = 0, Defence = 1, Income = 2 };

inline constexpr StatTypes kAllStatTypes[] = {StatTypes::Attack, StatTypes::Defence, StatTypes::Income};

// The member name, as used in saved keys; "Unknown" for a value outside the enum.
constexpr std::string_view ToString(StatTypes type) {
    switch (type) {
        case StatTypes::Attack: return "Attack";
        case StatTypes::Defence: return "Defence";
        case StatTypes::Income: return "Income";
    }
    return "Unknown";
}

}  // namespace Tavik::Stats
