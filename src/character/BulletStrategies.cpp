// The four projectile flights, chosen by name in BulletControl::GetStrategies.
#include <cmath>

#include "character/BulletControl.h"
#include "character/DiagonalAttackStrategyL.h"
#include "character/DiagonalAttackStrategyR.h"
#include "character/GrenadeAttackStrategy.h"
#include "character/NormalAttackStrategy.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
// Straight along the projectile's own forward axis; explodes past the far end of the shaft.
void FlyStraight(engine::GameObject& obj, float speed, BulletControl& bullet, float maxZ) {
    engine::Transform& t = obj.transform();
    t.SetPosition(t.position() + t.forward() * (speed * engine::Time::deltaTime()));
    if (t.position().z > maxZ) bullet.ExplosionBullet();
}
}  // namespace

void NormalAttackStrategy::Execute(engine::GameObject& obj, float speed, glm::vec3 /*targetPose*/,
                                   engine::AnimationCurve& /*curve*/, engine::GameObject* target,
                                   BulletControl& bullet) {
    if (!target) {
        bullet.ExplosionBullet();
        return;
    }
    engine::Transform& t = obj.transform();
    const glm::vec3 targetPosition = target->transform().position();
    const glm::vec3 aim = targetPosition + glm::vec3(0, kAimLift, 0);
    t.SetPosition(engine::Mathf::MoveTowards(t.position(), aim, speed * engine::Time::deltaTime()));
    if (glm::distance(t.position(), targetPosition) < kHitDistance) bullet.HitTrigger(*target);
}

void DiagonalAttackStrategyL::Execute(engine::GameObject& obj, float speed, glm::vec3 /*targetPose*/,
                                      engine::AnimationCurve& /*curve*/, engine::GameObject* /*target*/,
                                      BulletControl& bullet) {
    FlyStraight(obj, speed, bullet, kMaxZ);
}

void DiagonalAttackStrategyR::Execute(engine::GameObject& obj, float speed, glm::vec3 /*targetPose*/,
                                      engine::AnimationCurve& /*curve*/, engine::GameObject* /*target*/,
                                      BulletControl& bullet) {
    FlyStraight(obj, speed, bullet, kMaxZ);
}

void GrenadeAttackStrategy::Execute(engine::GameObject& obj, float speed, glm::vec3 targetPose,
                                    engine::AnimationCurve& curve, engine::GameObject* /*target*/,
                                    BulletControl& bullet) {
    activeCurve = &curve;
    oldPose = targetPose;
    engine::Transform& t = obj.transform();
    const glm::vec3 local = t.localPosition();

    // Launch height, apex above the landing point, landing height; the key times stay.
    curve.SetKeyValue(0, local.y);
    curve.SetKeyValue(1, targetPose.y + kApexHeight);
    curve.SetKeyValue(2, targetPose.y);
    if (curveValue == 0) curveValue = std::abs(targetPose.z - local.z);

    if (glm::distance(local, targetPose) <= kArrivalDistance) {
        bullet.ExplosionBullet();
        return;
    }
    glm::vec3 next = engine::Mathf::MoveTowards(local, targetPose, kSpeedFactor * speed * engine::Time::deltaTime());
    // A landing point level with the launch in z gives no z distance to measure progress by:
    // the grenade then stays at the curve's start instead of dividing by zero.
    const float progress = curveValue > 0 ? (curveValue - std::abs(targetPose.z - local.z)) / curveValue : 0.0f;
    next.y = curve.Evaluate(progress);
    tempPose = next;
    t.SetLocalPosition(next);
}

void GrenadeAttackStrategy::Reset() { *this = GrenadeAttackStrategy{}; }

}  // namespace game
