#pragma once

#include <string_view>

namespace game {

// Names of the sounds the game asks the AudioManager for.
struct AudioNames {
    static constexpr std::string_view backgroundMusic = "backgroundMusic";  // + "1" or "2"
    static constexpr std::string_view growUp = "growUp";
    static constexpr std::string_view levelComplete = "levelComplete";
    static constexpr std::string_view pickup = "pickup";
    static constexpr std::string_view wrongDoor = "wrongDoor";
};

}  // namespace game
