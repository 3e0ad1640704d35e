#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/services/IKBone.h"
#include "platform/services/IKChainSolver.h"

namespace engine {

// Look-at solver of the character's aiming rig: turns a spine-to-head chain (root to tip; the
// last bone is the head) so that the head's forward (+z) looks at `target` (plus
// `targetOffset`, metres, world space). Give the spine bones small weights and the head 1 so the
// head does most of the turn. Runs in LateUpdate; rest pose and disabling as for AimIK.
class LookAtIK : public Behaviour {
public:
    Ref<Transform> target;
    glm::vec3 targetOffset{0.0f, 0.0f, 0.0f};
    // 0..1: how far towards the target the chain turns.
    float weight = 1.0f;
    int iterations = 4;
    // Degrees each bone may turn away from its rest rotation; keeps a target behind the
    // character from twisting the neck round.
    float maxAnglePerBone = 70.0f;
    std::vector<IKBone> bones;

    void StoreRestPose() { solver_.StoreRestPose(bones); }
    // The head: the last live bone of the chain, or nullptr.
    Transform* head() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    IKChainSolver solver_;
};

}  // namespace engine
