#include "platform/services/AimingSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace engine {

std::vector<AimPose> AimingSystem::DefaultPoses() {
    return {{"Aim Forward", "", 0.0f, 0.0f},
            {"Aim Left", "", -60.0f, 0.0f},
            {"Aim Right", "", 60.0f, 0.0f},
            {"Aim Up", "", 0.0f, 45.0f},
            {"Aim Down", "", 0.0f, -45.0f}};
}

void AimingSystem::ResetPoses() {
    std::fill(weights_.begin(), weights_.end(), 0.0f);
    Animator* target = animator.get();
    if (!target) {
        Log::Warning("AimingSystem on '" + name() + "' has no animator; its poses cannot be reset.");
        return;
    }
    for (const AimPose& pose : poses) target->SetFloat(pose.parameterName(), 0.0f);
}

float AimingSystem::PoseWeight(std::string_view poseName) const {
    for (std::size_t i = 0; i < poses.size() && i < weights_.size(); ++i)
        if (poses[i].name == poseName) return weights_[i];
    return 0.0f;
}

void AimingSystem::LateUpdate() {
    if (poses.empty()) return;
    float yaw = 0.0f, pitch = 0.0f;
    AimDirection(yaw, pitch);
    ClampToPoses(yaw, pitch);
    ComputeWeights(yaw, pitch);
    if (Animator* target = animator.get())
        for (std::size_t i = 0; i < poses.size(); ++i) target->SetFloat(poses[i].parameterName(), weights_[i]);
}

void AimingSystem::AimDirection(float& yaw, float& pitch) const {
    const Transform* goal = target.get();
    if (!goal) return;  // straight ahead
    const Transform& frame = reference ? *reference : transform();
    const glm::vec3 local = frame.InverseTransformDirection(goal->position() - frame.position());
    const float flat = std::sqrt(local.x * local.x + local.z * local.z);
    if (flat < 1e-6f && std::fabs(local.y) < 1e-6f) return;
    yaw = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    pitch = std::atan2(local.y, flat) * Mathf::Rad2Deg;
}

void AimingSystem::ClampToPoses(float& yaw, float& pitch) const {
    float minYaw = poses[0].yaw, maxYaw = poses[0].yaw, minPitch = poses[0].pitch, maxPitch = poses[0].pitch;
    for (const AimPose& pose : poses) {
        minYaw = std::min(minYaw, pose.yaw), maxYaw = std::max(maxYaw, pose.yaw);
        minPitch = std::min(minPitch, pose.pitch), maxPitch = std::max(maxPitch, pose.pitch);
    }
    yaw = Mathf::Clamp(yaw, minYaw, maxYaw);
    pitch = Mathf::Clamp(pitch, minPitch, maxPitch);
}

// Gradient-band blending over the poses as points (yaw, pitch): a pose's weight is the smallest,
// over every other pose, of how far the aim direction still is from having crossed over to that
// pose, projected on the line between the two. It is 1 on the pose itself, 0 on every other
// pose, and linear along the line between two neighbours, whatever the spacing of the poses.
void AimingSystem::ComputeWeights(float yaw, float pitch) {
    weights_.resize(poses.size());  // allocates only when the pose list grows
    const glm::vec2 aim{yaw, pitch};
    float total = 0.0f;
    std::size_t nearest = 0;
    float nearestDistance = INFINITY;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const glm::vec2 from{poses[i].yaw, poses[i].pitch};
        float weight = 1.0f;
        for (std::size_t j = 0; j < poses.size(); ++j) {
            const glm::vec2 towards = glm::vec2(poses[j].yaw, poses[j].pitch) - from;
            const float lengthSquared = glm::dot(towards, towards);
            if (j == i || lengthSquared < 1e-6f) continue;  // a pose listed twice adds nothing
            weight = std::min(weight, Mathf::Clamp01(1.0f - glm::dot(aim - from, towards) / lengthSquared));
        }
        weights_[i] = weight;
        total += weight;
        const float distance = glm::length(aim - from);
        if (distance < nearestDistance) nearestDistance = distance, nearest = i;
    }
    if (total <= 0.0f) {
        weights_[nearest] = 1.0f;  // only reachable with degenerate pose sets
        return;
    }
    for (float& w : weights_) w /= total;
}

}  // namespace engine
