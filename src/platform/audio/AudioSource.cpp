/*
 * Turns the component's settings into calls on the shared mixer, addressed by the voice ids that
 * the mixer's Play returned. Setters store the value first and then push it to the main voice;
 * volume, mute and pitch also go to the one-shot slots. The mixer holds raw clip pointers, so
 * playingClip_ and each slot own a reference, and a voice is stopped before its reference is
 * dropped or replaced.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// NaN would poison the voice; the previous value is the safe default.
float Clamped(float value, float lo, float hi, float previous, const char* what) {
    // This test must come before std::clamp, whose comparisons are both false for NaN and would
    // let it through. Infinities need no test, as they clamp to lo or hi.
    if (std::isnan(value)) {
        Log::Warning(std::string("AudioSource: NaN ") + what + " ignored");
        return previous;
    }
    return std::clamp(value, lo, hi);
}

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Assigning the same clip again leaves a running voice alone, so the sound is not cut.
    if (clip == clip_) {
        return;
    }
    Audio::Mixer().Stop(voice_);
    voice_ = {};
    paused_ = false;
    playingClip_.reset();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped(volume, 0.0f, 1.0f, volume_, "volume");
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamped(pitch, 0.0f, AudioMixer::kMaxPitch, pitch_, "pitch");
    AudioMixer& mixer = Audio::Mixer();
    mixer.SetPitch(voice_, pitch_);
    for (const OneShot& shot : oneShots_) {
        mixer.SetPitch(shot.voice, pitch_);
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Audio::Mixer().SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

// Mute leaves volume_ untouched, so un-muting restores it. With volume_ 0.5 and a one-shot scale
// of 0.5 the voice gets 0.25.
float AudioSource::VoiceVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

void AudioSource::ApplyVolume() {
    AudioMixer& mixer = Audio::Mixer();
    mixer.SetVolume(voice_, VoiceVolume(1.0f));
    for (const OneShot& shot : oneShots_) {
        mixer.SetVolume(shot.voice, VoiceVolume(shot.volumeScale));
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name() + "': cannot play while inactive or disabled");
        return;
    }
    if (!clip_) {
        Log::Warning("AudioSource on '" + name() + "': Play without a clip");
        return;
    }
    AudioMixer& mixer = Audio::Mixer();
    mixer.Stop(voice_);
    // The old clip is released only after its voice has stopped.
    playingClip_ = clip_;
    voice_ = mixer.Play(playingClip_.get(), VoiceVolume(1.0f), pitch_, loop_);
    paused_ = false;
}

void AudioSource::Stop() {
    Audio::Mixer().Stop(voice_);
    voice_ = {};
    paused_ = false;
    playingClip_.reset();
    StopOneShots();
}

void AudioSource::StopOneShots() {
    AudioMixer& mixer = Audio::Mixer();
    for (OneShot& shot : oneShots_) {
        mixer.Stop(shot.voice);
        shot = OneShot{};
    }
}

void AudioSource::Pause() {
    // The mixer counts a paused voice as playing, so pausing twice is harmless; with no voice,
    // paused_ stays false.
    if (Audio::Mixer().IsPlaying(voice_)) {
        Audio::Mixer().SetPaused(voice_, true);
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    Audio::Mixer().SetPaused(voice_, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name() + "': cannot play while inactive or disabled");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
        return;
    }
    // A new sound has no previous scale to keep, so NaN falls back to full scale.
    volumeScale = Clamped(volumeScale, 0.0f, 1.0f, 1.0f, "one-shot volume scale");
    AudioMixer& mixer = Audio::Mixer();
    // Prefer a slot whose sound has ended; otherwise take the oldest one.
    std::size_t slot = 0;
    // Serials decide only when every slot is busy. With serials 9, 10, 3, 4, 5, 6, 7, 8 the choice
    // moves from slot 0 to slot 2, whose sound is cut.
    for (std::size_t i = 0; i < oneShots_.size(); ++i) {
        if (!mixer.IsPlaying(oneShots_[i].voice)) {
            slot = i;
            break;
        }
        if (oneShots_[i].serial < oneShots_[slot].serial) {
            slot = i;
        }
    }
    OneShot& shot = oneShots_[slot];
    // Needed when the slot is still sounding: the next assignment may release the last reference
    // to the old clip.
    mixer.Stop(shot.voice);
    shot.clip = std::move(clip);
    shot.volumeScale = volumeScale;
    shot.serial = ++oneShotSerial_;
    shot.voice = mixer.Play(shot.clip.get(), VoiceVolume(volumeScale), pitch_, false);
}

// The mixer alone would report a paused voice as playing, hence the extra flag.
bool AudioSource::isPlaying() const { return !paused_ && Audio::Mixer().IsPlaying(voice_); }

double AudioSource::time() const { return Audio::Mixer().PlaybackTime(voice_); }

void AudioSource::OnEnable() {
    // Testing clip_ here keeps a source without a clip from logging Play's warning at every
    // enable.
    if (playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
