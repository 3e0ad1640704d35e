#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game::scenes {

// The level scenes' sound list: every name the game plays, with its clip, volume, pitch and
// loop flag, in the order the audio manager makes its sources. The clips the engine already
// synthesises are reached here and nowhere else in the level scenes, so moving them into the
// game later touches this file only; the others are synthesised here from the engine's tones.
class LevelSounds {
public:
    // Names the game plays by (compared exactly by the audio manager).
    static constexpr std::string_view kButtonClick = "buttonClick";
    static constexpr std::string_view kMusic1 = "backgroundMusic1";  // calm floor loop
    static constexpr std::string_view kMusic2 = "backgroundMusic2";  // driving ride loop
    static constexpr std::string_view kShot = "shot";
    static constexpr std::string_view kHit = "hit";
    static constexpr std::string_view kEnemyDeath = "enemyDeath";
    static constexpr std::string_view kGemPickup = "pickup";  // the name AudioNames::pickup holds
    static constexpr std::string_view kCoin = "coin";
    static constexpr std::string_view kLevelUp = "growUp";  // AudioNames::growUp
    static constexpr std::string_view kCardPick = "cardPick";
    static constexpr std::string_view kPurchase = "purchase";
    static constexpr std::string_view kFailure = "failure";
    static constexpr std::string_view kLevelComplete = "levelComplete";  // AudioNames::levelComplete
    static constexpr std::string_view kCharacterHurt = "hurt";
    static constexpr std::string_view kHeartbeat = "heartbeat";  // low health, once a beat

    struct Entry {
        std::string_view name;
        std::shared_ptr<const engine::AudioClip> clip;
        float volume = 1.0f;  // 0..1, before the master volume
        float pitch = 1.0f;
        bool loop = false;
    };

    // Every sound of a level scene; the clips are made on first use and shared afterwards.
    static const std::vector<Entry>& All();

    // Sounds synthesised by the game itself (also reachable through All()).
    static std::shared_ptr<const engine::AudioClip> CardPick();       // bright two-note "pling"
    static std::shared_ptr<const engine::AudioClip> Purchase();       // register ding with a low thunk
    static std::shared_ptr<const engine::AudioClip> EnemyDeath();     // short squelchy pop
    static std::shared_ptr<const engine::AudioClip> Hurt();
    static std::shared_ptr<const engine::AudioClip> Heartbeat();           // low grunt-like buzz
    static std::shared_ptr<const engine::AudioClip> LevelComplete();  // rising fanfare
};

}  // namespace game::scenes
