#pragma once

#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"

namespace engine {
class AudioSource;
}

namespace game::scenes {

// A scene's sound effects and music: effects play by name (GameSounds' names, "click",
// "refused", ...; pass string literals, the board keeps the view) straight on the process
// mixer, each at its own pitch; the music loops on an AudioSource of a child "Music". Any screen
// part of the scene calls SoundBoard::Play; a scene without a board stays silent. The board
// registers the game's clips itself, so a scene built in a test plays them too.
class SoundBoard : public engine::Behaviour {
public:
    // The same effect again within this many seconds (real time) is dropped: twenty coins
    // landing in one burst make a quick run of chimes, not one loud one.
    static constexpr float kRepeatGapSeconds = 0.045f;
    static constexpr float kEffectsVolume = 0.8f;
    static constexpr float kMusicVolume = 0.35f;

    // The clip to loop from the start; empty for none. Set before the object is built.
    std::string_view music;
    // Every effect that starts, by name (for tests and diagnostics).
    engine::Event<std::string_view> onPlayed;

    // The active scene's board, or nullptr.
    static SoundBoard* GetInstance();
    // Plays `name` once on the active scene's board; false when there is none, the name is
    // unknown, or the same effect has just played. `volume` 0..1, `pitch` 1 = as recorded.
    static bool Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);

    bool PlayEffect(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
    // Effects started on this board so far (for tests and diagnostics), and the last one's name.
    int playedCount() const { return played_; }
    std::string_view lastPlayed() const { return last_; }
    engine::AudioSource* musicSource() const { return music_.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Recent {
        std::string_view name;  // GameSounds' names are string literals: they outlive the board
        float at = -1.0f;       // unscaled seconds
    };
    bool TooSoon(std::string_view name, float now);

    engine::Ref<engine::AudioSource> music_;
    std::array<Recent, 8> recent_{};
    int played_ = 0;
    std::string_view last_;
};

}  // namespace game::scenes
