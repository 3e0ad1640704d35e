#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/VoiceId.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;

// Plays a clip on the process mixer (Audio::Mixer()). One main voice (Play/Stop/Pause,
// isPlaying) plus up to kMaxOneShots overlapping one-shots (PlayOneShot). Setting volume,
// pitch, loop or mute while playing reaches the running voices at once. Disabling,
// deactivating or destroying the component stops every voice it started.
// The source keeps each playing clip alive, so a caller may drop its own reference.
class AudioSource : public Behaviour {
public:
    static constexpr int kMaxOneShots = 8;

    // Plays the clip every time the source becomes active and enabled (the first time just
    // after Awake). Set before the object is built.
    bool playOnAwake = false;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Stops the main voice (a different sound is now assigned); one-shots go on.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // 0..1 (clamped); multiplied by the listener's master volume in the mixer.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed, 1 = original; 0..AudioMixer::kMaxPitch (clamped).
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // Silences every voice of this source without stopping it.
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning, restarting it if it is already playing. Logs a
    // warning and does nothing without a clip or while the source is inactive or disabled.
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    // Holds the main voice where it is; UnPause continues it. isPlaying() is false meanwhile.
    void Pause();
    void UnPause();
    // Plays `clip` once at volume() * `volumeScale`, overlapping whatever else this source
    // plays; it does not loop, does not count for isPlaying(), and stops with Stop(). With
    // kMaxOneShots already sounding, the oldest one-shot makes room.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // The main voice is sounding (started, not ended, not paused).
    bool isPlaying() const;
    // Position of the main voice in clip seconds (0 when stopped).
    double time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        std::shared_ptr<const AudioClip> clip;  // kept alive while the voice may sound
        float volumeScale = 1.0f;
        std::uint64_t serial = 0;  // start order, to find the oldest
    };

    float VoiceVolume(float scale) const;
    void ApplyVolume();
    void StopOneShots();

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const AudioClip> playingClip_;  // the main voice's clip, kept alive
    VoiceId voice_;
    bool paused_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    std::uint64_t oneShotSerial_ = 0;
};

}  // namespace engine
