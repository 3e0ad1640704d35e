#include "character/AudioManager.h"

#include <cstdio>

#include "level/SaveLoadManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

void AudioManager::Awake() {
    const float master = SaveLoadManager::GetSoundVolume();
    for (Sound& s : sounds) {
        engine::AudioSource& source = gameObject().AddComponent<engine::AudioSource>();
        s.source = &source;
        source.SetClip(s.clip);
        source.SetPitch(s.pitch);
        source.SetLoop(s.loop);
        source.SetVolume(s.volume * master);
    }
    // "backgroundMusic1" is longer than the short-string buffer: reserve once, not on each pick.
    currentBackground.reserve(AudioNames::backgroundMusic.size() + 4);
}

Sound* AudioManager::Find(std::string_view name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Play(std::string_view name) {
    Sound* s = Find(name);
    if (!s) return;
    if (engine::AudioSource* source = s->source.get()) source->Play();
}

void AudioManager::Stop(std::string_view name) {
    Sound* s = Find(name);
    if (!s) return;
    engine::AudioSource* source = s->source.get();
    if (source && source->isPlaying()) source->Stop();
}

void AudioManager::FadeIn(std::string_view name) {
    Sound* s = Find(name);
    if (!s || !s->source) return;
    StartCoroutine(fadeIn(*s));
    s->source->Play();
}

void AudioManager::FadeOut(std::string_view name) {
    Sound* s = Find(name);
    if (!s || !s->source) return;
    StartCoroutine(fadeOut(*s));
}

void AudioManager::setBackgroundSound(bool isDefault, std::string_view name) {
    if (isDefault) {
        // Whatever track was chosen before stops, also when it is the one asked for by name: the
        // draw below may pick the other track, and two tracks must never play together.
        if (!currentBackground.empty()) Stop(currentBackground);
        const int n = engine::Random::Range(1, kBackgroundTrackCount + 1);
        char track[32];
        std::snprintf(track, sizeof track, "%.*s%d", static_cast<int>(AudioNames::backgroundMusic.size()),
                      AudioNames::backgroundMusic.data(), n);
        currentBackground = track;
        Play(currentBackground);
        return;
    }
    if (currentBackground == name) return;
    if (!currentBackground.empty()) Stop(currentBackground);
    currentBackground = name;
    Play(currentBackground);
}

void AudioManager::ChangeVolume() {
    // Each record owns the source made for it in Awake, so record i's volume reaches source i
    // even if other audio sources sit on this object or below it.
    const float master = SaveLoadManager::GetSoundVolume();
    for (Sound& s : sounds)
        if (engine::AudioSource* source = s.source.get()) source->SetVolume(s.volume * master);
}

engine::Routine AudioManager::fadeIn(Sound& s) {
    float v = 0;
    s.isFadingOut = false;
    s.isFadingIn = true;
    while (v < s.volume && s.isFadingIn) {
        v += kFadeStep;
        if (engine::AudioSource* source = s.source.get()) source->SetVolume(v);
        co_await engine::WaitForSeconds{kFadeStepSeconds};
    }
}

engine::Routine AudioManager::fadeOut(Sound& s) {
    s.isFadingOut = true;
    s.isFadingIn = false;
    for (;;) {
        engine::AudioSource* source = s.source.get();
        if (!source || source->volume() <= 0 || !s.isFadingOut) break;
        source->SetVolume(source->volume() - kFadeStep);
        co_await engine::WaitForSeconds{kFadeStepSeconds};
    }
}

}  // namespace game
