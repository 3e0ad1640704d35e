#include "platform/services/CameraBrain.h"

#include "platform/core/Mathf.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/VirtualCamera.h"
#include "platform/services/VirtualCameraRegistry.h"

namespace engine {

float CameraBrain::blendProgress() const {
    if (!blending_ || blendDuration_ <= 0.0f) return 1.0f;
    return Mathf::Clamp01(blendElapsed_ / blendDuration_);
}

void CameraBrain::LateUpdate() {
    const float deltaSeconds = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    UpdateShots(deltaSeconds);
    VirtualCamera* registryLive = nullptr;
    if (auto* registry = scene().FindSystem<VirtualCameraRegistry>()) registryLive = registry->Live();
    if (!registryLive) {
        // No shot is live: the camera stays where it is, and the next live shot cuts in.
        live_.Reset();
        blending_ = false;
        hasOutput_ = false;
        return;
    }
    // The switch frame shows the start pose; after it the blend runs on by each frame's step.
    if (registryLive != live_.get()) {
        SwitchTo(registryLive);
    } else if (blending_) {
        blendElapsed_ += deltaSeconds;
    }
    output_ = blending_ ? BlendedPose(*registryLive) : registryLive->state();
    hasOutput_ = true;
    transform().SetPositionAndRotation(output_.position, output_.rotation);
}

void CameraBrain::UpdateShots(float deltaSeconds) {
    auto* registry = scene().FindSystem<VirtualCameraRegistry>();
    if (!registry) return;
    // Every active shot is kept current, not only the live one, so a blend towards or away from
    // a moving shot tracks it.
    for (const Ref<VirtualCamera>& entry : registry->cameras())
        if (VirtualCamera* camera = entry.get(); camera && camera->isActiveAndEnabled())
            camera->UpdateCameraState(deltaSeconds);
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
    VirtualCamera* previous = live_.get();
    live_ = next;
    // A live shot that was destroyed still left the camera somewhere worth blending from.
    if (!hasOutput_ || !(defaultBlendSeconds > 0.0f)) {
        blending_ = false;
        return;
    }
    // Start from what the camera shows now: mid-blend that is the blended pose, not either shot.
    blendFromPose_ = output_;
    blendFrom_ = (!blending_ && previous && previous->isActiveAndEnabled()) ? previous : nullptr;
    blendElapsed_ = 0.0f;
    blendDuration_ = defaultBlendSeconds;
    blending_ = true;
}

CameraPose CameraBrain::BlendedPose(const VirtualCamera& to) {
    const CameraPose& target = to.state();
    const float t = blendProgress();
    // Summed frame steps fall a hair short of the blend time; finish instead of a last sliver.
    if (t >= 1.0f - 1e-4f) {
        blending_ = false;
        return target;
    }
    // Follow the outgoing shot while it is still running; if it is switched off mid-blend the
    // blend carries on from where it was last seen.
    const VirtualCamera* fromCamera = blendFrom_.get();
    if (fromCamera && fromCamera->isActiveAndEnabled()) blendFromPose_ = fromCamera->state();
    const CameraPose& from = blendFromPose_;
    const float eased = Mathf::SmoothStep(0.0f, 1.0f, t);
    return {Mathf::LerpUnclamped(from.position, target.position, eased),
            QuaternionMath::Slerp(from.rotation, target.rotation, eased)};
}

}  // namespace engine
