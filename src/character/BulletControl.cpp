#include "character/BulletControl.h"

namespace game {
BulletControl::BulletControl() = default;
void BulletControl::SetBullet(GunController&, float, BulletState, engine::GameObject*, int, int) {}
void BulletControl::GetStrategies() {}
void BulletControl::SetBulletStrategy(IBulletStrategy* strategy) { bulletStrategy = strategy; }
engine::GameObject* BulletControl::GetNearestEnemy() const { return nullptr; }
void BulletControl::RandomTargetPose() {}
void BulletControl::HitTrigger(engine::GameObject&) {}
void BulletControl::ExplosionBullet() {}
void BulletControl::ReturnObj() {}
void BulletControl::PrepareForReuse(glm::vec3) {}
void BulletControl::Awake() {}
void BulletControl::Update() {}
void BulletControl::OnTriggerEnter(engine::Collider&) {}
void BulletControl::SetBodyVisible(bool) {}
void BulletControl::SetTrailEnabled(bool) {}
void BulletControl::ReturnThroughGun() {}
void BulletControl::ScheduleGrenadeReturn() {}
engine::GameObject* BulletControl::SpawnEffect(const engine::Prefab&) { return nullptr; }
}  // namespace game
