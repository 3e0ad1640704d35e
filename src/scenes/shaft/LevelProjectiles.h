#pragma once

#include <vector>

#include "platform/core/Prefab.h"

namespace engine {
class Scene;
}

namespace game {
class BulletFactory;
}

namespace game::scenes {

// The gun's projectiles and the effects of shots, hits and upgrades.
//
// Template list (BulletFactory::bulletTemplates): 0 to 5 the default shot of gun levels 0 to 5
// (template 5 doubles as the blast grenade: the heaviest shell of the top gun), 6 the burning
// grenade, 7 the freezing grenade. Every template: a BulletControl on a trigger sphere on the
// projectile layer, a trail, a "Body" as first child (shown in flight, hidden by an explosion)
// and a three-key height curve over the flight's progress 0 to 1.
class LevelProjectiles {
public:
    static constexpr int kTemplateCount = 8;
    // Copies made per template at scene start. The top fire rate (0.275 s) with a diagonal volley
    // (three shots a tick) keeps under a dozen default shots in flight; grenades live 3 s at
    // most on cooldowns of 4 s and more, so a few cover them.
    static constexpr int kPoolSizePerTemplate = 16;

    static std::vector<engine::Prefab> Templates();
    // Copied at the muzzle for every non-grenade shot.
    static engine::Prefab MuzzleFlash();
    // InGameUI::upgradeParticles: 0 health (green), 1 gun (orange), 2 armour (blue) rising
    // rings, copied at the character by a purchase or a level-up.
    static std::vector<engine::Prefab> UpgradeEffects();
    // Every effect a shot can copy (muzzle flash, hits, explosions), for the effect prewarm.
    static std::vector<engine::Prefab> ShotEffects();
    // Copies of each shot effect made at scene start; an effect copy is busy for 2 s, and the
    // muzzle flash of the top fire rate with volleys comes about six times a second.
    static constexpr int kEffectCopies = 12;
    // The projectile pool of the scene, at the world origin (grenades fly in its local space).
    static BulletFactory& BuildFactory(engine::Scene& scene);
};

}  // namespace game::scenes
