#pragma once

#include <glm/vec3.hpp>

#include "character/IBulletStrategy.h"

namespace game {

// "Grenade": flies at half speed in the pool's local space towards the landing point, its
// height following the projectile's curve (rewritten each frame: launch height, landing + 2,
// landing height), and explodes within 0.75 of the landing point.
class GrenadeAttackStrategy final : public IBulletStrategy {
public:
    static constexpr float kArrivalDistance = 0.75f;  // world units
    static constexpr float kSpeedFactor = 0.5f;
    static constexpr float kApexHeight = 2.0f;  // above the landing height

    glm::vec3 tempPose{0, 0, 0};
    glm::vec3 oldPose{0, 0, 20};  // the landing point, written each frame
    // The projectile's own curve (the strategy lives inside that projectile), or null.
    engine::AnimationCurve* activeCurve = nullptr;
    float curveValue = 0;  // flight's total z distance, set on the first frame

    void Execute(engine::GameObject& obj, float speed, glm::vec3 targetPose, engine::AnimationCurve& curve,
                 engine::GameObject* target, BulletControl& bullet) override;
    void Reset() override;
};

}  // namespace game
