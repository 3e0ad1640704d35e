#pragma once

#include "platform/core/Component.h"

namespace Tavik::Cards {

// A target with hit points (the Armory's training dummy). When they run out it is whole again
// at once and bursts into 10 diamonds that fly to the counter.
class EnemyBehaviour : public engine::Behaviour {
public:
    static constexpr int kDiamondsPerDeath = 10;

    float maxHp = 40;
    float hp = 0;

    void Start() override { hp = maxHp; }
    // Logs the damage; at 0 hit points or below, Die().
    void TakeDamage(float damage);
    void Die();
};

}  // namespace Tavik::Cards
