#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
}

namespace Tavik::Cards {

// A tap-to-hit attacker for the Armory's training dummy: a tap casts a ray from `cam` against
// the layer "Enemy" and hits the EnemyBehaviour there for baseDamage x the Attack stat. At
// scene start it lists its equipped cards in the log.
class PlayerBehaviour : public engine::Behaviour {
public:
    static constexpr float kReach = 100;  // metres a tap reaches

    float baseDamage = 10;
    engine::Ref<engine::Camera> cam;

    // One hit's damage now: baseDamage x the Attack stat (x 1 without a stats handler).
    float Damage() const;

    void Start() override;
    void Update() override;
};

}  // namespace Tavik::Cards
