#pragma once

namespace engine {

// The player's ears: the master volume (0..1) applied to every sound, e.g. from the settings
// slider. Shorthand for the process mixer's master volume.
class AudioListener {
public:
    // Clamped to [0, 1]; a non-finite value logs a warning and sets 1.
    static void SetVolume(float volume);
    static float volume();
};

}  // namespace engine
