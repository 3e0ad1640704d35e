#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace game::scenes {

// Fills the projectile pool's effect copies before play (the pool makes a copy whenever every
// earlier one is still busy), so the first volleys of a ride reuse copies instead of building
// them mid-fight. Runs once at scene start, after the projectile pool's Awake.
class EffectPrewarm : public engine::Behaviour {
public:
    std::vector<engine::Prefab> effects;
    int copiesEach = 0;

    void Start() override;
};

}  // namespace game::scenes
