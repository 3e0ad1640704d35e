/*
 * Plays named effects and one looping music track for a scene. The static Play finds the scene's
 * board and passes the request to PlayEffect, which returns true only once the mixer has given it
 * a voice. Music goes another way: Awake registers the clips and makes a child source, and Start
 * then looks up the track and plays it there.
 */
#include "scenes/kit/SoundBoard.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Time.h"
#include "scenes/content/GameSounds.h"

namespace game::scenes {

SoundBoard* SoundBoard::GetInstance() { return engine::SceneInstance<SoundBoard>::Get(); }

bool SoundBoard::Play(std::string_view name, float volume, float pitch) {
    SoundBoard* board = GetInstance();
    return board && board->PlayEffect(name, volume, pitch);
}

void SoundBoard::Awake() {
    engine::SceneInstance<SoundBoard>::ClaimIfEmpty(*this);
    GameSounds::Register();  // idempotent; RegisterScenes has normally done it already
    engine::GameObject& musicObject = scene().CreateGameObject("Music", &transform());
    music_ = &musicObject.AddComponent<engine::AudioSource>();
    music_->SetVolume(kMusicVolume);
    music_->SetLoop(true);
}

void SoundBoard::Start() {
    if (music.empty()) return;
    engine::AudioSource* source = music_.get();
    auto clip = engine::AudioClipLibrary::Get(music);
    if (!source || !clip) return;
    source->SetClip(std::move(clip));
    source->Play();
}

void SoundBoard::OnDestroy() { engine::SceneInstance<SoundBoard>::Release(*this); }

bool SoundBoard::TooSoon(std::string_view name, float now) {
    Recent* oldest = &recent_[0];
    for (Recent& r : recent_) {
        if (r.name == name) {
            // A repeat inside the gap leaves the stored time alone, so a sound asked for every
            // frame still plays once per gap instead of being held silent.
            if (r.at >= 0 && now - r.at < kRepeatGapSeconds) return true;
            r.at = now;
            return false;
        }
        // A name not found in the list takes over the slot with the earliest time.
        if (r.at < oldest->at) oldest = &r;
    }
    *oldest = {name, now};
    return false;
}

bool SoundBoard::PlayEffect(std::string_view name, float volume, float pitch) {
    if (!isActiveAndEnabled()) return false;
    // The time is noted before the clip is looked up, so a request that fails further down also
    // starts the gap.
    if (TooSoon(name, engine::Time::unscaledTime())) return false;
    // The library keeps every clip it made for the whole run, so a voice may borrow it; straight
    // on the mixer, each effect gets its own pitch.
    const auto clip = engine::AudioClipLibrary::Get(name);  // an unknown name warns once
    if (!clip) return false;
    if (!engine::Audio::Mixer().Play(clip.get(), volume * kEffectsVolume, pitch, false).valid()) return false;
    ++played_;
    last_ = name;
    onPlayed.Invoke(name);
    return true;
}

}  // namespace game::scenes
