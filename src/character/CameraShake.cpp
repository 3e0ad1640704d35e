#include "character/CameraShake.h"

#include <algorithm>

#include "level/ComfortSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/CameraNoise.h"
#include "platform/services/VirtualCamera.h"

namespace game {

namespace {
engine::CameraNoise* NoiseOf(const engine::Ref<engine::VirtualCamera>& rig) {
    engine::VirtualCamera* camera = rig.get();
    return camera ? camera->GetNoise() : nullptr;
}
}  // namespace

void CameraShake::Awake() {
    Instance = this;
    virtualCamera = GetComponent<engine::VirtualCamera>();
}

void CameraShake::ShakeCamera(float intensity, float time) {
    // A player who asked for reduced motion gets no shake at all.
    if (ComfortSettings::ReducedMotion()) return;
    engine::CameraNoise* noise = NoiseOf(virtualCamera);
    if (!noise) return;
    noise->amplitudeGain = intensity;
    shakeTimerTotal = time;
    startingIntensity = intensity;
    shakeTimer = time;
    lastTick_ = engine::Time::time();
}

void CameraShake::OnEnable() {
    // The rig was off (the other camera was live) while game time went on: the shake has faded
    // as far as it would have, not held its full gain until the rig came back.
    if (shakeTimer > 0) Advance(engine::Time::time() - lastTick_);
}

void CameraShake::Update() { Advance(engine::Time::deltaTime()); }

void CameraShake::Advance(float seconds) {
    lastTick_ = engine::Time::time();
    if (shakeTimer <= 0) return;
    shakeTimer -= seconds;
    // A zero-length shake ends on its first frame (t = 1) instead of dividing by zero.
    const float t = shakeTimerTotal > 0 ? std::clamp(1.0f - shakeTimer / shakeTimerTotal, 0.0f, 1.0f) : 1.0f;
    if (engine::CameraNoise* noise = NoiseOf(virtualCamera))
        noise->amplitudeGain = startingIntensity + (0.0f - startingIntensity) * t;
}

}  // namespace game
