#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Shakes the gameplay camera through its rig's noise gain and fades the shake out linearly over
// its length (scaled time, so a paused game holds the shake). A new shake replaces the running
// one. On the camera rig's object, beside the VirtualCamera and its CameraNoise.
class CameraShake : public engine::Behaviour {
public:
    static inline engine::Ref<CameraShake> Instance;  // this scene's shake, set in Awake

    engine::Ref<engine::VirtualCamera> virtualCamera;  // on the same object
    float shakeTimer = 0;                              // seconds left of the current shake; 0 when idle
    float shakeTimerTotal = 0;                         // seconds, the current shake's length
    float startingIntensity = 0;                       // amplitude gain at the start of the current shake

    // Gain `intensity` at once, fading to 0 over `time` seconds. Without a noise component on
    // the rig, or with reduced motion, nothing changes. The fade follows game time also while
    // the rig is off.
    void ShakeCamera(float intensity, float time);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Advance(float seconds);
    float lastTick_ = 0;  // game time of the last fade step
};

}  // namespace game
