#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyController;

// Sits in front of an enemy (on its object or below it) and halts it while another live enemy
// stands on the elevator floor (y below 0.25) within `radius`, so that enemies queue instead of
// overlapping; lets it walk again as soon as the way is clear. Enemies on the walls never block.
class EnemyFrontRadar : public engine::Behaviour {
public:
    static constexpr int kMaxColliders = 3;  // at most three are examined per check
    static constexpr float kFloorHeight = 0.25f;

    // Authored in the scene builder:
    float radius = 0.5f;                      // metres, around the radar's position
    engine::LayerMask enemy;                  // layers on which other enemies are sensed
    engine::Ref<EnemyController> controller;  // on this object or its parents, found at scene start
    bool inRange = false;                     // set during one check when a blocker was found
    std::array<engine::Collider*, kMaxColliders> colliders{};  // overlap results, valid during one check

    void Awake() override;
    // One check per frame: one non-allocating sphere overlap.
    void Update() override;
};

}  // namespace game
