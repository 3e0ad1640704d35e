#include "character/GunController.h"

namespace game {
void GunController::StartFire() { fireStart = true; }
void GunController::StopFire() { fireStart = false; }
void GunController::Fire(BulletState, glm::vec3, int) {}
void GunController::FireEffect() {}
void GunController::ReturnAmmo(engine::GameObject&) {}
void GunController::ActivateSkill(int) {}
void GunController::RoutineStarter(engine::Routine) {}
void GunController::UpgradeSkillLevel(int, int) {}
void GunController::GunPowerUp() {}
void GunController::GunLevelUp() {}
engine::Routine GunController::FireAmmo() { co_return; }
void GunController::GetFirePose() {}
void GunController::UpdateAttackRate(int) {}
void GunController::LoadGunLevel() {}
void GunController::Start() {}
void GunController::Update() {}
float GunController::ComputeDamage() const { return 0; }
bool GunController::LevelFailed() const { return false; }
void GunController::RememberConfiguredIntervals() {}
int GunController::SkillLevelFor(BulletState, int) const { return 0; }
}  // namespace game
