/*
 * Each LateUpdate hands the chain to the shared solver, with the last live bone as effector.
 */
#include "platform/services/LookAtIK.h"

namespace engine {

Transform* LookAtIK::head() const {
    for (auto it = bones.rbegin(); it != bones.rend(); ++it)
        if (Transform* bone = it->transform.get()) return bone;
    return nullptr;
}

void LookAtIK::LateUpdate() {
    const Transform* goal = target.get();
    const Transform* looker = head();
    // Losing the target or every bone returns the chain to rest instead of freezing the last aim.
    if (!goal || !looker) {
        solver_.RestoreRestPose(bones);
        return;
    }
    solver_.Solve(bones, *looker, {0.0f, 0.0f, 1.0f}, goal->position() + targetOffset,
                  {weight, iterations, maxAnglePerBone});
}

void LookAtIK::OnDisable() { solver_.RestoreRestPose(bones); }

}  // namespace engine
