#pragma once

#include <string_view>

namespace game::scenes {

// The player's master volume, kept in the saved state and applied to the engine's listener.
// The Armory's speaker button steps it through kSteps; the Armory and the showcase apply the
// saved one when they are built. It is the one master volume of the game: the level scenes'
// volume slider saves the same key, and their audio manager scales each sound by it (so a level
// scene sets the listener back to full, or the volume would count twice).
class MasterVolume {
public:
    static constexpr std::string_view kPrefsKey = "soundVolume";
    // What the speaker button cycles through, loudest first: full, half, off.
    static constexpr float kSteps[] = {1.0f, 0.5f, 0.0f};

    // The saved volume, 0..1; 1 when none is saved. A saved value that is not a number or is
    // out of range is logged and read as the nearest sound value (1 for a non-number).
    static float Saved();
    // Applies the saved volume to the listener (when a screen that plays through it is built).
    static void ApplySaved();
    // Sets, saves and applies `volume` (clamped to 0..1).
    static void Set(float volume);
    // The step after the current volume (full -> half -> off -> full); sets it and returns it.
    static float Cycle();
    // The listener's volume now.
    static float Current();
};

}  // namespace game::scenes
