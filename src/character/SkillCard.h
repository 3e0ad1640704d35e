#pragma once

#include "character/BulletState.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GunController;

// One gun skill, configured in the gun's `skills` array and unlocked by a level-up card.
// Entries 0 and 1 are counted skills (used every `cooldown2BaseValue` shots of the fire
// routine); entries 2 to 4 are grenades thrown on their own `cooldown` timer.
struct SkillCard {
    BulletState bulletType = BulletState::DefaultShot;
    int templateIndex = 0;           // projectile template; for grenades also the effect (5, 6, 7)
    float cooldown = 0;              // seconds of game time between two uses
    float cooldown2 = 0;             // fire-routine ticks left until a counted skill fires
    float cooldown2BaseValue = 0;    // ticks between two uses of a counted skill
    int level = 0;                   // 0 to 5 (counted skills up to 9)
    float lastUsedTime = 0;          // game time of the last use, seconds
    engine::Ref<GunController> gun;  // the owning gun
    bool active = false;             // unlocked by a card

    // Binds the record to its gun and restarts the tick count.
    void SetGun(GunController& currentCannon);
    // One tick of the counted skill: true (and the count restarts) when the count reaches 0.
    bool ControlCooldown2();
    // Active, not within 0.1 s of `lastFire` (0 = never), and `cooldown` passed since last use.
    bool IsReadyToUse(float lastFire) const;
    void ActivateSkill();
    // Fires the skill's shot through the gun when it is ready; `firePose` and `damage` are
    // not read (the gun uses its own).
    void UseSkill(engine::GameObject* firePose, float damage, float lastFire);
};

}  // namespace game
