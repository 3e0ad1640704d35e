/*
 * Holds a clip's format and gives access to its samples, which are either stored directly or
 * produced later by a ClipSynthesis. Both constructors check the format first and leave an empty
 * clip when it is refused. From then on a null synthesis_ means the samples are in samples_, and
 * samples() and readySamples() choose their source by that. Prepare starts the deferred work
 * early, but only while the process-wide background flag is on.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <utility>

#include "platform/audio/ClipSynthesis.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// Relaxed access is enough because the flag stands alone: no other data is published through it.
std::atomic<bool> g_backgroundSynthesis{false};
}

// The warnings quote name_, so a constructor must have set it before calling this.
bool AudioClip::Accepts(int sampleRate, int channels) {
    if (channels != 1 && channels != 2) {
        Log::Warning("AudioClip '" + name_ + "': " + std::to_string(channels) +
                     " channels (only 1 or 2 are supported); the clip is silent");
        return false;
    }
    if (sampleRate <= 0) {
        Log::Warning("AudioClip '" + name_ + "': sample rate " + std::to_string(sampleRate) +
                     " Hz is not positive; the clip is silent");
        return false;
    }
    return true;
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)) {
    // A refused clip keeps the default 44100 Hz, one channel and zero frames, so length() still
    // divides by a positive rate and gives 0.
    if (!Accepts(sampleRate, channels)) return;
    sampleRate_ = sampleRate;
    channels_ = channels;
    samples_ = std::move(samples);
    // Cuts a trailing partial frame: 5 stereo values become 5 - 5 % 2 = 4, which is 2 frames.
    // Without this, the values and frameCount_ would disagree.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    int nonFinite = 0;
    for (float& s : samples_) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++nonFinite;
        }
    }
    // Counted in the loop and logged once, so a badly broken clip doesn't flood the log.
    if (nonFinite > 0) {
        Log::Warning("AudioClip '" + name_ + "': " + std::to_string(nonFinite) +
                     " non-finite samples replaced by silence");
    }
    frameCount_ = static_cast<int>(samples_.size() / static_cast<std::size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frameCount, Synthesise synthesise)
    : name_(std::move(name)) {
    if (!Accepts(sampleRate, channels)) return;
    if (frameCount <= 0 || !synthesise) return;  // nothing to make: an empty clip
    sampleRate_ = sampleRate;
    channels_ = channels;
    frameCount_ = frameCount;
    // Both factors are widened before multiplying, so a long stereo clip can't overflow int. The
    // product is the number of values expected from the maker.
    synthesis_ = std::make_shared<ClipSynthesis>(
        name_, static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(channels), std::move(synthesise));
}

std::shared_ptr<const AudioClip> AudioClip::CreateDeferred(std::string name, int sampleRate, int channels,
                                                           int frameCount, Synthesise synthesise) {
    // The constructor is private (only this factory makes deferred clips), so no make_shared.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), sampleRate, channels, frameCount, std::move(synthesise)));
}

std::span<const float> AudioClip::samples() const { return synthesis_ ? synthesis_->Get() : samples_; }

std::span<const float> AudioClip::readySamples() const { return synthesis_ ? synthesis_->ready() : samples_; }

void AudioClip::Prepare() const {
    if (synthesis_ && g_backgroundSynthesis.load(std::memory_order_relaxed)) ClipSynthesis::Request(synthesis_);
}

void AudioClip::SetBackgroundSynthesis(bool on) { g_backgroundSynthesis.store(on, std::memory_order_relaxed); }

bool AudioClip::backgroundSynthesis() { return g_backgroundSynthesis.load(std::memory_order_relaxed); }

// Seconds at the clip's own rate: 22050 frames at 44100 Hz give 0.5.
double AudioClip::length() const { return static_cast<double>(frameCount_) / static_cast<double>(sampleRate_); }

}  // namespace engine
