#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "platform/audio/VoiceId.h"

namespace engine {

class AudioClip;

// Mixes up to kMaxVoices clips into interleaved stereo float output.
//
// Thread use: every method may be called from the main thread while an audio thread calls
// Mix(); a small internal mutex guards the voice table (held for one Mix block, a few tens of
// microseconds). Nothing here allocates after construction.
//
// Deferred clips: Play asks for the clip's samples (AudioClip::Prepare); until they exist, Mix
// skips the voice, which holds its place and sounds from its start once they are ready.
//
// Clip lifetime: a voice keeps a raw pointer to its clip. The caller keeps the clip alive
// until the voice has stopped (IsPlaying false, or after Stop/StopAll).
//
// Voice exhaustion: when all voices are busy, Play steals the oldest non-looping voice (its id
// goes stale); if every voice loops, Play refuses and returns an invalid id, so background
// music is never cut for an effect. The first exhaustion logs one warning per mixer.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr float kMaxPitch = 8.0f;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Starts `clip` from its beginning. `volume` is clamped to [0, 1], `pitch` (playback speed,
    // 1 = original, 2 = an octave up and twice as fast) to [0, kMaxPitch]; a non-finite value logs
    // a warning and uses 1. Returns an invalid id for a null or empty clip (with a warning) or
    // when no voice can be had.
    VoiceId Play(const AudioClip* clip, float volume, float pitch, bool loop);
    // Frees the voice at once. A stale or invalid id does nothing.
    void Stop(VoiceId id);
    void StopAll();
    // True while the voice exists (also while paused). False for stale ids.
    bool IsPlaying(VoiceId id) const;
    bool IsPaused(VoiceId id) const;

    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    // A paused voice keeps its place and produces nothing until un-paused.
    void SetPaused(VoiceId id, bool paused);
    // Play position in clip seconds (0 for stale ids).
    double PlaybackTime(VoiceId id) const;

    // Gain applied to the sum of all voices, clamped to [0, 1].
    void SetMasterVolume(float volume);
    float masterVolume() const;

    int ActiveVoiceCount() const;
    // Voices taken from a still-playing sound because the pool was full (for diagnostics).
    int stolenVoiceCount() const;

    // Writes `frames` stereo frames (2 * frames floats, left first) at `outputRate` Hz: every
    // voice resampled by its clip rate and pitch (linear interpolation), scaled by its volume and
    // the master volume, then soft-limited into [-1, 1]. Voices that reach the end of a
    // non-looping clip are freed. Safe on the audio thread: never logs, never allocates; bad
    // arguments write silence.
    void Mix(float* stereoInterleaved, int frames, int outputRate);
    // Moves every unpaused voice on by `seconds` of real time without producing samples, ending
    // or wrapping voices exactly as Mix would. Used when no sound device is running.
    void Advance(double seconds);

    // The limiter: identity up to kSoftKnee, then bends smoothly towards +-1 (never reaches it).
    static constexpr float kSoftKnee = 0.8f;
    static float SoftClip(float sample);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in clip frames
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool active = false;
        std::uint32_t generation = 1;
        std::uint64_t startSerial = 0;  // order of Play calls, for stealing the oldest
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int TakeFreeVoice(bool& stole, bool& refused);
    static void Free(Voice& voice);
    static void MixVoice(Voice& voice, float* out, int frames, int outputRate);
    // Moves a voice by `frames` clip frames; returns false when a non-looping voice ended.
    static bool MoveVoice(Voice& voice, double frames);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    float masterVolume_ = 1.0f;
    std::uint64_t nextSerial_ = 1;
    int stolenVoices_ = 0;
    bool exhaustionLogged_ = false;
};

}  // namespace engine
