#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ClipSynthesis;

// Immutable PCM sound data: float samples in [-1, 1], interleaved when stereo.
// Clips are shared (std::shared_ptr<const AudioClip>); a mixer voice only borrows a raw pointer,
// so whoever starts a voice keeps the clip alive until that voice has stopped.
// A deferred clip knows its length at once but makes its samples only when they are needed:
// with no sound device nothing is ever synthesised, and with one the first play hands the work
// to a background worker, so start-up never waits for music.
class AudioClip {
public:
    using Synthesise = std::function<std::vector<float>()>;

    // Builds a clip from `samples` (interleaved frames of `channels` values, `sampleRate` frames
    // per second). Bad input never throws: a channel count other than 1 or 2 or a sample rate
    // of 0 or less logs a warning and yields an empty (silent, zero-length) clip; a trailing
    // partial frame is dropped; non-finite samples become 0.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples);
    // A clip of `frameCount` frames whose samples `synthesise` makes when first needed. It must
    // be pure computation (it may run on the worker thread: no log, no scene, no shared state)
    // and return frameCount x channels values; other counts are cut or padded with a warning.
    // Bad channel counts or rates give an empty clip, as Create does.
    static std::shared_ptr<const AudioClip> CreateDeferred(std::string name, int sampleRate, int channels,
                                                           int frameCount, Synthesise synthesise);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Number of frames (one value per channel each).
    int frameCount() const { return frameCount_; }
    // Duration in seconds at pitch 1.
    double length() const;
    bool empty() const { return frameCount_ == 0; }
    // Main thread. The samples; a deferred clip synthesises them now (or waits for the worker).
    std::span<const float> samples() const;
    // Any thread, never waits: the samples if they exist yet, else empty (a deferred clip that
    // is still being made). The mixer reads this.
    std::span<const float> readySamples() const;
    // Starts a deferred clip's synthesis in the background when background synthesis is on
    // (a real device plays); otherwise, and for a clip that has its samples, nothing. Cheap.
    void Prepare() const;
    // On while a sound device outputs (Audio switches it); off, deferred clips wait for samples().
    static void SetBackgroundSynthesis(bool on);
    static bool backgroundSynthesis();

private:
    AudioClip(std::string name, int sampleRate, int channels, int frameCount, Synthesise synthesise);
    bool Accepts(int sampleRate, int channels);

    std::string name_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    int frameCount_ = 0;
    std::vector<float> samples_;
    std::shared_ptr<ClipSynthesis> synthesis_;  // set for a deferred clip
};

}  // namespace engine
