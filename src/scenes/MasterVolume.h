#pragma once

#include <string_view>

namespace game::scenes {

// The player's master volume, kept in the saved state and applied to the engine's listener.
// The Armory's speaker button steps it through kSteps; start-up applies the saved one.
class MasterVolume {
public:
    static constexpr std::string_view kPrefsKey = "MasterVolume";
    // What the speaker button cycles through, loudest first: full, half, off.
    static constexpr float kSteps[] = {1.0f, 0.5f, 0.0f};

    // The saved volume, 0..1; 1 when none is saved. A saved value that is not a number or is
    // out of range is logged and read as the nearest sound value (1 for a non-number).
    static float Saved();
    // Applies the saved volume to the listener (at start-up, before anything plays).
    static void ApplySaved();
    // Sets, saves and applies `volume` (clamped to 0..1).
    static void Set(float volume);
    // The step after the current volume (full -> half -> off -> full); sets it and returns it.
    static float Cycle();
    // The listener's volume now.
    static float Current();
};

}  // namespace game::scenes
