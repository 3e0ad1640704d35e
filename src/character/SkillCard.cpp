#include "character/SkillCard.h"

#include "character/GunController.h"

namespace game {
void SkillCard::SetGun(GunController& currentCannon) { gun = &currentCannon; cooldown2 = cooldown2BaseValue; }
bool SkillCard::ControlCooldown2() { return false; }
bool SkillCard::IsReadyToUse(float) const { return false; }
void SkillCard::ActivateSkill() { active = true; }
void SkillCard::UseSkill(engine::GameObject*, float, float) {}
}  // namespace game
