#include "platform/services/AimIK.h"

namespace engine {

float AimIK::AimError() const {
    const Transform* aim = aimTransform.get();
    const Transform* goal = target.get();
    if (!aim || !goal) return 0.0f;
    return IKChainSolver::AimError(*aim, axis, goal->position());
}

void AimIK::LateUpdate() {
    const Transform* aim = aimTransform.get();
    const Transform* goal = target.get();
    if (!aim || !goal) {
        // A killed target or a removed weapon is normal in play: rest until a new one is set.
        solver_.RestoreRestPose(bones);
        return;
    }
    solver_.Solve(bones, *aim, axis, goal->position(), {weight, iterations, maxAnglePerBone});
}

void AimIK::OnDisable() { solver_.RestoreRestPose(bones); }

}  // namespace engine
