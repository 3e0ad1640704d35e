#include "platform/services/VirtualCamera.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/CameraNoise.h"
#include "platform/services/VirtualCameraRegistry.h"

namespace engine {

namespace {

// ln(100): with this rate an exponential approach closes 99% of the gap in `damping` seconds.
constexpr float kDampingRate = 4.60517f;

// Share of the remaining gap to close this frame: frame-rate independent exponential damping.
float DampingFactor(float damping, float deltaSeconds) {
    if (!(damping > 0.0f)) return 1.0f;
    if (!(deltaSeconds > 0.0f)) return 0.0f;
    return 1.0f - std::exp(-kDampingRate * deltaSeconds / damping);
}

}  // namespace

CameraNoise* VirtualCamera::GetNoise() const { return GetComponent<CameraNoise>(); }

void VirtualCamera::OnEnable() {
    hasState_ = false;  // a shot switched back on starts where it should be, not where it was
    scene().GetSystem<VirtualCameraRegistry>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* registry = scene().FindSystem<VirtualCameraRegistry>()) registry->Remove(*this);
}

glm::vec3 VirtualCamera::WantedPosition() const {
    const Transform* target = follow.get();
    if (!target) return transform().position();
    const glm::vec3 offset = offsetInFollowSpace ? target->rotation() * followOffset : followOffset;
    return target->position() + offset;
}

glm::quat VirtualCamera::WantedRotation(glm::vec3 position) const {
    if (const Transform* target = lookAt.get()) {
        const glm::vec3 toTarget = target->position() + lookAtOffset - position;
        // A target on the camera itself gives no direction: keep the current heading.
        if (glm::dot(toTarget, toTarget) > 1e-10f) return QuaternionMath::LookRotation(toTarget);
        return hasState_ ? raw_.rotation : transform().rotation();
    }
    if (useFixedRotation) return QuaternionMath::Euler(fixedEulerAngles);
    return transform().rotation();
}

void VirtualCamera::UpdateCameraState(float deltaSeconds) {
    const std::int64_t frame = Time::frameCount();
    if (hasState_ && updatedFrame_ == frame) return;
    updatedFrame_ = frame;

    // Only what a target drives is damped; a part that comes from this object's own transform
    // is taken as it stands, so game code can move or turn the shot object directly.
    const bool damp = hasState_;
    const glm::vec3 wantedPosition = WantedPosition();
    raw_.position = follow && damp ? Mathf::LerpUnclamped(raw_.position, wantedPosition,
                                                          DampingFactor(positionDamping, deltaSeconds))
                                   : wantedPosition;
    const bool rotationDriven = lookAt || useFixedRotation;
    const glm::quat wantedRotation = WantedRotation(raw_.position);
    raw_.rotation = rotationDriven && damp ? QuaternionMath::Slerp(raw_.rotation, wantedRotation,
                                                                   DampingFactor(rotationDamping, deltaSeconds))
                                           : wantedRotation;
    hasState_ = true;
    transform().SetPositionAndRotation(raw_.position, raw_.rotation);
    ApplyNoise(deltaSeconds);
}

void VirtualCamera::ApplyNoise(float deltaSeconds) {
    state_ = raw_;
    CameraNoise* noise = GetNoise();
    if (!noise || !noise->enabled()) return;
    noise->Advance(deltaSeconds);
    state_.position += raw_.rotation * noise->PositionOffset();
    state_.rotation = glm::normalize(raw_.rotation * QuaternionMath::Euler(noise->RotationOffset()));
}

}  // namespace engine
