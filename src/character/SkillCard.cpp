#include "character/SkillCard.h"

#include "character/GunController.h"
#include "platform/core/Time.h"

namespace game {

namespace {
// A skill is not used again within this long after the gun's last shot (when one is given).
constexpr float kMinSecondsAfterFire = 0.1f;
}  // namespace

void SkillCard::SetGun(GunController& currentCannon) {
    gun = &currentCannon;
    cooldown2 = cooldown2BaseValue;
}

bool SkillCard::ControlCooldown2() {
    if (!active) return false;
    cooldown2 -= 1;
    // The count and its base are whole numbers kept in floats; only an exact 0 fires.
    if (cooldown2 != 0) return false;
    cooldown2 = cooldown2BaseValue;
    return true;
}

bool SkillCard::IsReadyToUse(float lastFire) const {
    if (!active) return false;
    const float now = engine::Time::time();
    if (lastFire != 0 && now - lastFire <= kMinSecondsAfterFire) return false;
    return cooldown <= now - lastUsedTime;
}

void SkillCard::ActivateSkill() { active = true; }

void SkillCard::UseSkill(engine::GameObject* /*firePose*/, float /*damage*/, float lastFire) {
    if (!IsReadyToUse(lastFire)) return;
    if (GunController* owner = gun.get()) owner->Fire(bulletType, glm::vec3(0), templateIndex);
    lastUsedTime = engine::Time::time();
}

}  // namespace game
