#pragma once

#include <vector>

#include "platform/core/Prefab.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class CharacterBehavior;
class GunController;
}

namespace game::scenes {

struct LevelHud;
struct LevelLook;
struct LevelWorld;

// What the character builder made that the level driver needs.
struct LevelCharacter {
    CharacterBehavior* hub = nullptr;
    engine::GameObject* root = nullptr;
    std::vector<engine::Prefab> upgradeParticles;  // InGameUI::upgradeParticles
};

// The player's character on the elevator floor.
//
// Layout: the root carries the hub, movement, target acquisition and health; its first child
// "Body" is what movement and aiming turn, with the body Animator (every movement parameter and
// the aim poses) and the ragdoll switch. The body's "Model" holds the eleven ragdoll parts in
// the switch's order (0 pelvis and 1 chest boxes, 2 to 9 arm and leg capsules, 10 the head
// sphere; the chest carries the skinned mesh that flashes) and the gun on its pivot: six gun
// models (0 to 5, only the current one active), each with a "fire" animator and "FirePose"
// muzzles under its first child. Around it: the aim pivot with the aiming rig's target, the
// fighting spot light, the level-up burst, the blades (one spinning set per level) and, on the
// world overlay, the health bar and the "LEVEL UP!" caption.
// The character's gun under `pivot`, as BuildLevelCharacter makes it: an object "Gun" with six
// models (child i = gun level i, only the starting level's active), each with a "fire" animator
// and "FirePose" muzzles under its first child, and the GunController with the game's skills and
// fire rate, aiming at enemies under `enemies`.
GunController& BuildLevelGun(engine::GameObject& pivot, engine::GameObject& enemies);

// What a character may be built without: one without a gun walks, senses and takes hits but never
// shoots (and so needs no projectile pool); its aiming rig turns the empty gun pivot.
struct LevelCharacterParts {
    bool gun = true;
};

LevelCharacter BuildLevelCharacter(engine::Scene& scene, LevelWorld& world, const LevelLook& look,
                                   engine::GameObject& enemies, const LevelHud& hud, LevelCharacterParts parts = {});

}  // namespace game::scenes
