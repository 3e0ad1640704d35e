#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/services/AimPose.h"

namespace engine {

class Animator;

// Aiming-system component of the character's aiming rig: blends a set of directional aim poses
// ("Aim Forward", "Aim Left", ...) on the character's animator so the upper body holds the weapon
// towards `target`. Each LateUpdate it measures the target's direction (yaw and pitch, degrees)
// in the `reference` transform's frame (the body), clamps it into the range the poses cover, and
// blends the poses around it (weight 1 on a pose's own direction, linear between neighbours,
// weights summing to 1); each weight is written to the pose's animator float. Without a target
// it aims straight ahead.
//
// ResetPoses sets every pose's float to 0; the movement code calls it when it leaves fighting
// mode, before disabling this component.
class AimingSystem : public Behaviour {
public:
    Ref<Animator> animator;
    Ref<Transform> target;
    // Whose forward is "straight ahead"; this object's own transform when unset.
    Ref<Transform> reference;
    std::vector<AimPose> poses = DefaultPoses();

    // Forward, left, right, up and down, 60 degrees apart sideways and 45 up and down.
    static std::vector<AimPose> DefaultPoses();

    // Sets the animator float of every pose to 0.
    void ResetPoses();
    // The weight this component last gave the pose named `poseName` (0 if unknown).
    float PoseWeight(std::string_view poseName) const;

    void LateUpdate() override;

private:
    void AimDirection(float& yaw, float& pitch) const;
    void ClampToPoses(float& yaw, float& pitch) const;
    void ComputeWeights(float yaw, float pitch);

    std::vector<float> weights_;
};

}  // namespace engine
