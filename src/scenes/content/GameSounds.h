#pragma once

#include <memory>

namespace engine {
class AudioClip;
}  // namespace engine

namespace game::scenes {

using engine::AudioClip;

// The game's sounds, synthesised from code (no sound files): mono, 44100 Hz, peaks normalised
// to 0.8, every effect starting and ending at silence. Each clip is made on its first call and
// shared afterwards, as a deferred clip: its length is known at once, its samples are
// synthesised only when a real sound device first plays it (on the audio worker: effects well
// under 1 ms, each music track some tens of ms) or when code reads them, so a silent run
// (headless, offscreen) never synthesises anything.
class GameSounds {
public:
    static constexpr int kSampleRate = 44100;  // Hz
    static constexpr float kPeak = 0.8f;

    static std::shared_ptr<const AudioClip> Click();       // "click", 0.04 s UI tick
    static std::shared_ptr<const AudioClip> Shot();        // "shot", 0.18 s falling zap
    static std::shared_ptr<const AudioClip> Hit();         // "hit", 0.15 s thump
    static std::shared_ptr<const AudioClip> Explosion();   // "explosion", 1.0 s rumble
    static std::shared_ptr<const AudioClip> Coin();        // "coin", 0.3 s two-note chime
    static std::shared_ptr<const AudioClip> Pickup();      // "pickup", 0.22 s rising sweep
    static std::shared_ptr<const AudioClip> LevelUp();     // "levelUp", 1.0 s rising jingle
    static std::shared_ptr<const AudioClip> Failure();     // "failure", 1.2 s falling sting
    static std::shared_ptr<const AudioClip> Refused();     // "refused", 0.22 s low double buzz
    static std::shared_ptr<const AudioClip> Purchase();    // "purchase", 0.35 s bright register chime
    static std::shared_ptr<const AudioClip> CardReveal();  // "cardReveal", 0.16 s card flip and ping
    static std::shared_ptr<const AudioClip> Equip();       // "equip", 0.25 s metal clunk and click
    static std::shared_ptr<const AudioClip> Tab();         // "tab", 0.06 s soft wooden tick
    static std::shared_ptr<const AudioClip> Diamond();     // "diamond", 0.3 s high glassy sparkle
    // Looping background tracks; the last sample runs straight on into the first.
    static std::shared_ptr<const AudioClip> MusicArmory();  // "musicArmory", 8 bars at 100 bpm
    static std::shared_ptr<const AudioClip> MusicFloor();   // "musicFloor", 12 bars at 112 bpm
    static std::shared_ptr<const AudioClip> MusicRide();    // "musicRide", 16 bars at 140 bpm

    // Makes every clip object now (cheap: the samples stay deferred).
    static void WarmUp();
    // Registers every clip above with the engine's AudioClipLibrary under its name ("shot",
    // "musicRide", ...), so any layer plays it by name. Call once at start-up (RegisterScenes
    // does); calling again does nothing.
    static void Register();
};

}  // namespace game::scenes
