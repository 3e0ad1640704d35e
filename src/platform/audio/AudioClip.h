#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Immutable PCM sound data: float samples in [-1, 1], interleaved when stereo.
// Clips are shared (std::shared_ptr<const AudioClip>); a mixer voice only borrows a raw pointer,
// so whoever starts a voice keeps the clip alive until that voice has stopped.
class AudioClip {
public:
    // Builds a clip from `samples` (interleaved frames of `channels` values, `sampleRate` frames
    // per second). Bad input never throws: a channel count other than 1 or 2 or a sample rate
    // of 0 or less logs a warning and yields an empty (silent, zero-length) clip; a trailing
    // partial frame is dropped; non-finite samples become 0.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Number of frames (one value per channel each).
    int frameCount() const { return frameCount_; }
    // Duration in seconds at pitch 1.
    double length() const;
    bool empty() const { return frameCount_ == 0; }
    std::span<const float> samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    int frameCount_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
