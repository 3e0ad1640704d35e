#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Event.h"

namespace Tavik::Cards {

// A target with hit points (the Armory's training dummy). When they run out it is whole again
// at once and bursts into 10 diamonds that fly to the counter.
class EnemyBehaviour : public engine::Behaviour {
public:
    static constexpr int kDiamondsPerDeath = 10;

    float maxHp = 40;
    float hp = 0;
    // Every hit, with its damage, after the hit points have gone down (the screen shows it:
    // a flash, a number, a sound); then onDied when it was the last.
    engine::Event<float> onDamaged;
    engine::Event<> onDied;

    void Start() override { hp = maxHp; }
    // Logs the damage; at 0 hit points or below, Die().
    void TakeDamage(float damage);
    void Die();
};

}  // namespace Tavik::Cards
