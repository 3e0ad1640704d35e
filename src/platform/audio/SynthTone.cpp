/*
 * Renders a tone by adding it to what a mono buffer already holds, so several calls can layer into
 * one clip. Each oscillator value passes the low-pass, the high-pass, then envelope and gain.
 * Phase, sweep, filters and envelope start afresh in each AddTo, while the noise state belongs to
 * the caller and carries on between tones. The sum is not limited here; Normalise can scale the
 * finished buffer to a peak.
 */
#include "platform/audio/SynthTone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Removes most of the aliasing of a naive square edge; `t` is the phase in [0, 1), `dt` the
// phase step per sample.
float PolyBlep(float t, float dt) {
    // The correction is nonzero only within one step of the edge. With dt 0.1 it is -1 at t = 0,
    // -0.25 at 0.05 and +0.25 at 0.95, which rounds the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float NextNoise(std::uint32_t& state) {
    // xorshift32: cheap, deterministic white noise; quality is irrelevant for drums.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
}

// One-pole smoothing coefficient for a cutoff in Hz.
float OnePole(float cutoffHz, int rate) {
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(rate));
}

}  // namespace

void SynthTone::AddTo(std::vector<float>& buffer, int rate, double startSeconds, bool wrap,
                      std::uint32_t& noiseState) const {
    const auto size = static_cast<long long>(buffer.size());
    const auto count = static_cast<long long>(std::llround(seconds * rate));
    if (size == 0 || count <= 0) {
        return;
    }
    if (noiseState == 0) {
        noiseState = 0x9E3779B9u;  // xorshift never leaves 0
    }
    const float sampleTime = 1.0f / static_cast<float>(rate);
    const float attackSamples = std::max(1.0f, attack * static_cast<float>(rate));
    const float perAttackSample = 1.0f / attackSamples;
    // Attack and release last at least one sample, so a zero time cannot divide by zero.
    const float perReleaseSample = 1.0f / std::max(1.0f, release * static_cast<float>(rate));
    const float decayFactor = decay > 0.0f ? std::exp(-sampleTime / decay) : 1.0f;
    // Multiplied in once per sample: 440 to 880 Hz over 100 samples gives a factor of 2^(1/100). A
    // sweep needs a startHz above 0.
    const float sweepFactor = endHz > 0.0f ? std::pow(endHz / startHz, 1.0f / static_cast<float>(count)) : 1.0f;
    const float lowAlpha = lowpassHz > 0.0f ? OnePole(lowpassHz, rate) : 1.0f;
    const float highAlpha = highpassHz > 0.0f ? OnePole(highpassHz, rate) : 0.0f;

    long long index = std::llround(startSeconds * rate);
    if (wrap) {
        // The remainder of a negative number is negative in C++, hence the second step: -10 in a
        // buffer of 100 becomes 90.
        index = ((index % size) + size) % size;
    }
    float hz = startHz;
    float phase = 0.0f;
    float decayLevel = 1.0f;
    float low = 0.0f;
    float highTrack = 0.0f;
    for (long long i = 0; i < count; ++i, ++index) {
        if (index >= size) {
            if (!wrap) {
                return;
            }
            index -= size;
        }
        const float dt = std::min(hz * sampleTime, 0.5f);  // phase step, capped at Nyquist
        float v = 0.0f;
        switch (wave) {
            case Wave::Sine: v = std::sin(2.0f * std::numbers::pi_v<float> * phase); break;
            case Wave::Triangle: v = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
            case Wave::Square: {
                v = phase < duty ? 1.0f : -1.0f;
                v += PolyBlep(phase, dt);
                // Shifts the phase so that the falling edge, at phase == duty, lands on 0 where
                // PolyBlep expects an edge.
                float falling = phase + 1.0f - duty;
                falling -= falling >= 1.0f ? 1.0f : 0.0f;
                v -= PolyBlep(falling, dt);
                // At duty 0.25 the mean is -0.5, so the levels become 1.5 and -0.5.
                v -= 2.0f * duty - 1.0f;  // a narrow pulse sits off centre; remove that DC
                break;
            }
            case Wave::Noise: v = NextNoise(noiseState); break;
        }
        // With the filter off lowAlpha is 1, and low simply equals v.
        low += lowAlpha * (v - low);
        v = low;
        if (highpassHz > 0.0f) {
            // highTrack follows the slow part of the signal; subtracting it leaves the high
            // frequencies.
            highTrack += highAlpha * (v - highTrack);
            v -= highTrack;
        }
        const auto fi = static_cast<float>(i);
        float envelope = std::min(1.0f, fi * perAttackSample);
        if (fi >= attackSamples) {
            decayLevel *= decayFactor;
            envelope = decayLevel;
        }
        // Multiplies whatever attack or decay gave, so short tones still end at 0. A release of 4
        // samples ends with the factors 0.75, 0.5, 0.25, 0.
        envelope *= std::min(1.0f, static_cast<float>(count - 1 - i) * perReleaseSample);
        buffer[static_cast<std::size_t>(index)] += v * envelope * gain;

        phase += dt;  // dt <= 0.5, so one subtraction wraps it
        phase -= phase >= 1.0f ? 1.0f : 0.0f;
        hz *= sweepFactor;
    }
}

void SynthTone::Normalise(std::vector<float>& buffer, float peak) {
    float largest = 0.0f;
    for (float s : buffer) {
        largest = std::max(largest, std::fabs(s));
    }
    // Also avoids dividing by zero. Otherwise quiet buffers are raised as well as loud ones
    // lowered: peak 0.8 with a largest value of 1.6 scales by 0.5.
    if (largest <= 0.0f) {
        return;
    }
    const float scale = peak / largest;
    for (float& s : buffer) {
        s *= scale;
    }
}

// Twelve notes double the frequency, so 81 gives 880 Hz; fractional notes fall in between.
float SynthTone::MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

}  // namespace engine
