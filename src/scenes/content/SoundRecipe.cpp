/*
 * Turns a list of timed tones into one mono clip whose samples are computed later. Render fixes
 * the length at once and stores the recipe in a callback, which mixes the parts and then
 * normalises the sum. Tone fills in the common fields, leaving callers to set the rest.
 */
#include "scenes/content/SoundRecipe.h"

#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "scenes/content/GameSounds.h"

namespace game::scenes {

// The parts are copied into the callback because an initializer_list's array dies with the
// caller's expression.
std::shared_ptr<const engine::AudioClip> SoundRecipe::Render(std::string name, double seconds,
                                                             std::initializer_list<Placed> parts,
                                                             std::uint32_t noiseSeed) {
    // Adding 0.5 rounds to the nearest frame.
    const int frames = static_cast<int>(seconds * GameSounds::kSampleRate + 0.5);
    // Made when first played on a real device (or read by a test), never in a silent run.
    return engine::AudioClip::CreateDeferred(
        std::move(name), GameSounds::kSampleRate, 1, frames,
        [frames, recipe = std::vector<Placed>(parts), noiseSeed] {
            std::vector<float> samples(static_cast<std::size_t>(frames));
            std::uint32_t noise = noiseSeed;
            for (const Placed& part : recipe) part.tone.AddTo(samples, GameSounds::kSampleRate, part.at, false, noise);
            engine::SynthTone::Normalise(samples, GameSounds::kPeak);
            return samples;
        });
}

engine::SynthTone SoundRecipe::Tone(engine::SynthTone::Wave wave, float startHz, float endHz, double seconds,
                                    float decay, float gain) {
    engine::SynthTone t;
    t.wave = wave;
    t.startHz = startHz;
    t.endHz = endHz;
    t.seconds = seconds;
    t.decay = decay;
    t.gain = gain;
    return t;
}

}  // namespace game::scenes
