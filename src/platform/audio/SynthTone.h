#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One synthesised note or noise burst, the building block of Synth's clips. Internal to the
// audio code. Times in seconds, frequencies in Hz, gain linear.
struct SynthTone {
    enum class Wave { Sine, Triangle, Square, Noise };

    Wave wave = Wave::Square;
    float startHz = 440.0f;
    float endHz = 0.0f;      // exponential sweep to this frequency; 0 = no sweep
    float duty = 0.5f;       // Square only: fraction of the period spent high
    double seconds = 0.1;    // total duration including the release
    float attack = 0.002f;   // linear rise from 0
    float decay = 0.0f;      // exponential decay time constant after the attack; 0 = hold
    float release = 0.004f;  // linear fall to exactly 0 at the end (no click)
    float gain = 1.0f;
    float lowpassHz = 0.0f;  // one-pole filters on the output; 0 = off
    float highpassHz = 0.0f;

    // Adds the tone into mono `buffer` at `rate` Hz from `startSeconds` on. With `wrap`, samples
    // past the end continue at the start (for seamless loops); otherwise they are dropped.
    // `noiseState` is the noise generator's state (deterministic, any non-zero seed).
    void AddTo(std::vector<float>& buffer, int rate, double startSeconds, bool wrap, std::uint32_t& noiseState) const;

    // Scales `buffer` so that its largest magnitude is `peak` (a silent buffer stays silent).
    static void Normalise(std::vector<float>& buffer, float peak);
    // Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
    static float MidiToHz(float note);
};

}  // namespace engine
