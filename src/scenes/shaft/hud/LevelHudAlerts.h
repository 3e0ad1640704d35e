#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Joystick;
}  // namespace engine

namespace game {
class AudioManager;
class CharacterCombat;
class InGameUI;
}  // namespace game

namespace game::scenes {

// What the play screen says about danger and the end of play. Under kLowHealthShare of the
// maximum health, a red edge pulses with a heartbeat (one beat every kBeatSeconds of game time,
// so it rests while the game is paused); with reduced motion the edge holds a steady glow and the
// heartbeat still sounds. Once the level has failed or completed, the joystick is put away so
// that nothing of it shows over the end panels. Reads the game's state and changes none of it.
class LevelHudAlerts : public engine::Behaviour {
public:
    static constexpr float kLowHealthShare = 0.3f;
    static constexpr float kBeatSeconds = 0.85f;
    static constexpr float kPulseLowAlpha = 0.15f;   // between beats
    static constexpr float kPulseHighAlpha = 0.6f;   // on the beat
    static constexpr float kSteadyAlpha = 0.35f;     // reduced motion

    engine::Ref<engine::Image> edge;  // full-screen red frame, takes no pointer hits
    engine::Ref<InGameUI> ui;
    engine::Ref<engine::Joystick> joystick;

    void Start() override;
    void LateUpdate() override;
    // Whether the warning shows now.
    bool warning() const { return warning_; }

private:
    bool HealthLow() const;
    void ShowEdge(float alpha);

    engine::Ref<CharacterCombat> combat_;
    engine::Ref<AudioManager> audio_;
    bool warning_ = false;
    bool reducedMotion_ = false;
    float sinceBeat_ = 0;  // game seconds since the last heartbeat
};

}  // namespace game::scenes
