#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace game {
class CurrenciesHandler;
class InGameUI;
}  // namespace game

namespace game::scenes {

// The level HUD's link to the world and its sounds. At Awake (the scene is fully built, no
// Start has run) it finds what the HUD needs of the world: the main camera for the currency
// flights, the driver's GemsP as the gems' parent, the start and shop zones and the character
// for the tutorial's guide line. Every frame it plays the sounds of what happened: the floor or
// ride music, shots, hits, deaths, the character's hurts, gem and coin pickups, level-ups,
// failure and completion. It reads the game's state and changes none of it, so the game
// plays the same with or without it; all it reads is a few numbers, nothing allocates.
class LevelHudCues : public engine::Behaviour {
public:
    engine::Ref<InGameUI> ui;
    engine::Ref<CurrenciesHandler> ledger;
    engine::Ref<engine::Transform> iconLayer;
    engine::Ref<engine::Canvas> canvas;

    // Seconds of real time between two coin or gem sounds: a burst of pickups chimes, not roars.
    static constexpr float kPickupSoundGap = 0.07f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void LinkWorld();
    void PlayMusic();
    void PlayEventSounds();
    void Play(std::string_view name);

    std::int64_t coins_ = 0;
    std::int64_t gems_ = 0;
    float lastFire_ = 0;
    int waveEnemies_ = 0;
    int waveIndex_ = 0;
    float health_ = 0;
    int level_ = 0;
    bool failed_ = false;
    bool finished_ = false;
    float lastCoinSound_ = -1;
    float lastGemSound_ = -1;
};

}  // namespace game::scenes
