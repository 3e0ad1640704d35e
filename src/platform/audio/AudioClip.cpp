#include "platform/audio/AudioClip.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)) {
    if (channels != 1 && channels != 2) {
        Log::Warning("AudioClip '" + name_ + "': " + std::to_string(channels) +
                     " channels (only 1 or 2 are supported); the clip is silent");
        return;
    }
    if (sampleRate <= 0) {
        Log::Warning("AudioClip '" + name_ + "': sample rate " + std::to_string(sampleRate) +
                     " Hz is not positive; the clip is silent");
        return;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    samples_ = std::move(samples);
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    int nonFinite = 0;
    for (float& s : samples_) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++nonFinite;
        }
    }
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

double AudioClip::length() const { return static_cast<double>(frameCount_) / static_cast<double>(sampleRate_); }

}  // namespace engine
