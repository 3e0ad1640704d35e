/*
 * Aims a bone chain by repeated passes that turn each bone by part of the missing angle. Solve
 * goes back to the stored rest pose, runs SolvePass until AimError is small enough or the passes
 * run out, then blends towards the rest pose for a partial weight. The rest pose is matched to
 * bones by index, so SolvePass and BlendFromRest rely on Solve having made the sizes equal.
 */
#include "platform/services/IKChainSolver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Mathf.h"
#include "platform/core/QuaternionMath.h"

namespace engine {

namespace {
// Below this the effector counts as aimed (degrees); further passes would only add float noise.
constexpr float kAimedDegrees = 0.01f;
// A target closer than this to the effector (metres) gives no usable direction.
constexpr float kMinTargetDistance = 1e-4f;
}  // namespace

void IKChainSolver::StoreRestPose(std::span<const IKBone> bones) {
    restPose_.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // A missing bone still gets an identity entry, so later indices keep lining up with their
        // bones.
        const Transform* bone = bones[i].transform.get();
        restPose_[i] = bone ? bone->localRotation() : QuaternionMath::Identity();
    }
    hasRestPose_ = true;
}

void IKChainSolver::RestoreRestPose(std::span<const IKBone> bones) const {
    if (!hasRestPose_) return;
    // The chain may have changed length since the pose was stored; only the indices both have are
    // restored.
    const std::size_t count = std::min(bones.size(), restPose_.size());
    for (std::size_t i = 0; i < count; ++i)
        if (Transform* bone = bones[i].transform.get()) bone->SetLocalRotation(restPose_[i]);
}

float IKChainSolver::AimError(const Transform& effector, glm::vec3 localAxis, glm::vec3 targetPosition) {
    const glm::vec3 aimed = effector.rotation() * localAxis;
    const glm::vec3 wanted = targetPosition - effector.position();
    // Without a direction the error counts as zero, which makes Solve stop its passes.
    if (glm::length(wanted) < kMinTargetDistance || glm::length(aimed) == 0.0f) return 0.0f;
    const float cosine = glm::dot(glm::normalize(aimed), glm::normalize(wanted));
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

void IKChainSolver::Solve(std::span<const IKBone> bones, const Transform& effector, glm::vec3 localAxis,
                          glm::vec3 targetPosition, const Settings& settings) {
    if (!hasRestPose_ || restPose_.size() != bones.size()) StoreRestPose(bones);
    RestoreRestPose(bones);
    const float weight = Mathf::Clamp01(settings.weight);
    // The bones are already back at rest here, so zero weight needs no further work.
    if (weight <= 0.0f) return;
    for (int pass = 0; pass < settings.iterations; ++pass) {
        if (AimError(effector, localAxis, targetPosition) < kAimedDegrees) break;
        SolvePass(bones, effector, localAxis, targetPosition, settings.maxAngle);
    }
    if (weight < 1.0f) BlendFromRest(bones, weight);
}

void IKChainSolver::SolvePass(std::span<const IKBone> bones, const Transform& effector, glm::vec3 localAxis,
                              glm::vec3 targetPosition, float maxAngle) {
    const std::size_t count = bones.size();
    for (std::size_t i = 0; i < count; ++i) {
        Transform* bone = bones[i].transform.get();
        if (!bone) continue;  // a destroyed bone leaves a gap; the others still aim
        const glm::vec3 aimed = effector.rotation() * localAxis;
        const glm::vec3 wanted = targetPosition - effector.position();
        if (glm::length(wanted) < kMinTargetDistance) return;
        // With three bones of weight 1 the shares are 1/3, 1/2 and 1, so a 90 degree error is
        // taken as 30, 30 and 30.
        const float share = Mathf::Clamp01(bones[i].weight) / static_cast<float>(count - i);
        const glm::quat fullTurn = QuaternionMath::FromToRotation(aimed, wanted);
        const glm::quat turn = QuaternionMath::Slerp(QuaternionMath::Identity(), fullTurn, share);
        bone->SetRotation(turn * bone->rotation());
        // The limit is measured in local space from the rest rotation, so it holds across all
        // passes and not per pass.
        bone->SetLocalRotation(QuaternionMath::RotateTowards(restPose_[i], bone->localRotation(), maxAngle));
    }
}

void IKChainSolver::BlendFromRest(std::span<const IKBone> bones, float weight) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (Transform* bone = bones[i].transform.get())
            bone->SetLocalRotation(QuaternionMath::Slerp(restPose_[i], bone->localRotation(), weight));
}

}  // namespace engine
