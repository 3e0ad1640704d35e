#pragma once

#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/services/IKBone.h"

namespace engine {

// The shared core of the aim and look-at solvers: turns a chain of bones so that one axis of an
// effector transform points at a world position.
//
// Every solve starts from the chain's rest pose (the bones' local rotations when the chain was
// first solved, or when StoreRestPose was last called), so a partial weight gives a steady
// partial aim instead of creeping towards the target frame after frame. Each pass walks the
// bones root to tip and turns bone i by 1 / (bones left) of the angle still missing, times its
// own weight; so the correction spreads evenly along the chain. A bone never turns further than
// `maxAngle` degrees from its rest rotation. Repeated passes absorb the error that an effector
// off a bone's axis picks up when the bones above it turn.
//
// Cost: iterations x bones x (a few quaternion products), no allocation once the rest pose is
// stored (StoreRestPose allocates only when the chain grows).
class IKChainSolver {
public:
    struct Settings {
        float weight = 1.0f;     // 0 keeps the rest pose, 1 aims fully
        int iterations = 8;      // passes over the chain
        float maxAngle = 60.0f;  // degrees each bone may turn away from its rest rotation
    };

    // Records each bone's current local rotation as the pose that solving starts from.
    void StoreRestPose(std::span<const IKBone> bones);
    // Puts the bones back into the rest pose; does nothing before a rest pose is stored.
    void RestoreRestPose(std::span<const IKBone> bones) const;
    bool hasRestPose() const { return hasRestPose_; }

    // Turns `bones` so that `localAxis` of `effector` points at `targetPosition` (world). A chain
    // whose length changed since the rest pose was stored is re-recorded first.
    void Solve(std::span<const IKBone> bones, const Transform& effector, glm::vec3 localAxis, glm::vec3 targetPosition,
               const Settings& settings);

    // Angle in degrees between `localAxis` of `effector` and the direction to `targetPosition`.
    static float AimError(const Transform& effector, glm::vec3 localAxis, glm::vec3 targetPosition);

private:
    void SolvePass(std::span<const IKBone> bones, const Transform& effector, glm::vec3 localAxis,
                   glm::vec3 targetPosition, float maxAngle);
    void BlendFromRest(std::span<const IKBone> bones, float weight) const;

    std::vector<glm::quat> restPose_;
    bool hasRestPose_ = false;
};

}  // namespace engine
