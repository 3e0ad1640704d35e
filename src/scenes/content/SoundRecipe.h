#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/audio/SynthTone.h"

namespace engine {
class AudioClip;
}

namespace game::scenes {

// The little kit every synthesised effect of the game is written with: tones placed in time,
// mixed into one mono clip at the game's rate and peak, so all effects sit at one loudness.
class SoundRecipe {
public:
    struct Placed {
        double at;  // seconds from the clip start
        engine::SynthTone tone;
    };

    // Mixes `parts` into a clip of `seconds`; `noiseSeed` makes a noise tone sound the same on
    // every run (each family of sounds keeps its own seed).
    static std::shared_ptr<const engine::AudioClip> Render(std::string name, double seconds,
                                                           std::initializer_list<Placed> parts,
                                                           std::uint32_t noiseSeed);
    static engine::SynthTone Tone(engine::SynthTone::Wave wave, float startHz, float endHz, double seconds, float decay,
                                  float gain);
};

}  // namespace game::scenes
