#pragma once

#include <span>

namespace game::scenes {

// The game's icons (currencies, card and stat art, skills), painted from code and registered
// with the engine's SpriteFactory. Names: "star", "coin", "gem", "diamond", "cube", "heart",
// "shield", "arrow", "lock", "gun", and skill icons "double_shot", "diagonal_shot", "grenade",
// "fire", "ice", "blast", "blades", "speed", "health", "coin_plus", "fire_rate"; card art
// "vest", "helmet", "chain_mail", "steel_plate", "sling", "flask", "medkit", "magnet", "armour",
// "idol", "star_charm"; and the volume button's "sound_on", "sound_half", "sound_off".
class GameSprites {
public:
    // Registers every icon; call once at start-up (RegisterScenes does). Calling again does nothing.
    static void Register();
    // Every icon name, in registration order.
    static std::span<const char* const> Names();
};

}  // namespace game::scenes
