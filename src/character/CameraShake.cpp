#include "character/CameraShake.h"

#include <algorithm>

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
    engine::CameraNoise* noise = NoiseOf(virtualCamera);
    if (!noise) return;
    noise->amplitudeGain = intensity;
    shakeTimerTotal = time;
    startingIntensity = intensity;
    shakeTimer = time;
}

void CameraShake::Update() {
    if (shakeTimer <= 0) return;
    shakeTimer -= engine::Time::deltaTime();
    // A zero-length shake ends on its first frame (t = 1) instead of dividing by zero.
    const float t = shakeTimerTotal > 0 ? std::clamp(1.0f - shakeTimer / shakeTimerTotal, 0.0f, 1.0f) : 1.0f;
    if (engine::CameraNoise* noise = NoiseOf(virtualCamera))
        noise->amplitudeGain = startingIntensity + (0.0f - startingIntensity) * t;
}

}  // namespace game
