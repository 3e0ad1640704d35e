#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/services/IKBone.h"
#include "platform/services/IKChainSolver.h"

namespace engine {

// Aim solver of the character's aiming rig: turns a chain of bones (spine, chest, arm; root to
// tip) so that `axis` of `aimTransform` (the held weapon) points at `target`. Runs in LateUpdate, after
// gameplay has moved the target and turned the body.
//
// The chain's rest pose is taken at the first solve (call StoreRestPose after rebuilding the
// chain); each frame starts from it, and disabling the solver puts the bones back into it, so a
// character whose rig is switched off stands in its authored pose. Without a live target or aim
// transform the bones rest. Because the rest pose is put back every frame, the chain must hold
// only bones that no other code turns (not the body that target acquisition rotates).
class AimIK : public Behaviour {
public:
    Ref<Transform> target;
    // The transform whose `axis` should point at the target; usually at the tip of the chain.
    Ref<Transform> aimTransform;
    // Local axis of aimTransform that aims (unit length), +z = its forward.
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    // 0..1: how far towards the target the chain turns.
    float weight = 1.0f;
    int iterations = 8;
    // Degrees each bone may turn away from its rest rotation.
    float maxAnglePerBone = 60.0f;
    std::vector<IKBone> bones;

    void StoreRestPose() { solver_.StoreRestPose(bones); }
    // Angle in degrees still missing between the aim axis and the target (0 without both).
    float AimError() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    IKChainSolver solver_;
};

}  // namespace engine
