#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "character/AudioNames.h"
#include "character/Sound.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

// The scene's one sound player. Every record of `sounds` gets its own audio source on this
// object at scene start (Awake, so callers may play from their Start); afterwards sounds are
// played, stopped and faded by name. A sound plays at its own volume x the saved master volume.
// A name that matches no record is ignored. `sounds` must not change size after Awake: the
// fade routines hold on to their record.
class AudioManager : public engine::Behaviour {
public:
    static constexpr float kFadeStep = 0.05f;        // volume per step
    static constexpr float kFadeStepSeconds = 0.1f;  // scaled game time between steps
    static constexpr int kBackgroundTrackCount = 2;  // "backgroundMusic1", "backgroundMusic2"

    std::vector<Sound> sounds;      // authored
    std::string currentBackground;  // the background track chosen, "" at first

    // Starts the first record named `name` from its beginning (restarting it if playing).
    void Play(std::string_view name);
    // Stops the first record named `name` if it is playing.
    void Stop(std::string_view name);
    // Starts the fade-in routine, then plays the record.
    void FadeIn(std::string_view name);
    void FadeOut(std::string_view name);
    // isDefault: a random track of the two; else `name` unless it is already the current one.
    // Starting a track always stops the one that was playing, so two never sound together.
    void setBackgroundSound(bool isDefault, std::string_view name);
    // Re-applies the saved master volume to every record's source.
    void ChangeVolume();
    // From 0 up to the record's own volume in steps of 0.05 every 0.1 s; a fade-out stops it.
    engine::Routine fadeIn(Sound& s);
    // Down by 0.05 every 0.1 s until 0; a fade-in stops it. The source keeps playing.
    engine::Routine fadeOut(Sound& s);

    // The first record named `name`, or nullptr.
    Sound* Find(std::string_view name);

    void Awake() override;
};

}  // namespace game
