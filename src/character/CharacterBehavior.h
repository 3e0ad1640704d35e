#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class CharacterCombat;
class CharacterMove;
class CharacterTrigger;
class GunController;
class InGameUI;
class RagdollController;

// The one component through which the rest of the game reaches the player's character. The
// level driver calls the hub; the hub relays to movement, target acquisition, the gun, health
// and the ragdoll. It owns only the level-up effect, the count of level-ups in this scene and
// the world skills (objects around the character that appear once their skill is picked).
//
// References are taken in Awake: the level driver's Start already calls SetSpeedLevel.
// No per-frame work. Skill slots are read from InGameUI::characterSkillLevels (speed,
// health, fire rate); without a level driver every slot reads 0.
class CharacterBehavior : public engine::Behaviour {
public:
    static constexpr float kBaseSpeed = 6.0f;       // world units per second at speed level 0
    static constexpr float kSpeedPerLevel = 0.25f;  // added per level of the speed skill

    engine::Ref<engine::Animator> characterLevelUpText;            // authored: trigger "LevelUp"
    engine::Ref<engine::ParticleSystem> characterLevelUpParticle;  // authored: once per level-up
    // authored: inactive until picked; entry 0 is the blades, one child per skill level.
    std::vector<engine::Ref<engine::GameObject>> skillOnWorld;
    int characterLevel = 0;  // level-ups taken in this scene
    engine::Ref<CharacterMove> character_Move;
    engine::Ref<CharacterTrigger> character_Trigger;
    engine::Ref<CharacterCombat> character_Combat;
    engine::Ref<GunController> gunController;          // first on this object or below
    engine::Ref<RagdollController> ragdollController;  // first on this object or below
    engine::Ref<InGameUI> gameUI;

    // true: fighting (aiming rig on), false: walking the floor.
    void ChangeMovement(bool value);
    // The gun skill skills[index] becomes active.
    void ActivateSkill(int index);
    // Activates skillOnWorld[index].
    void ActivateSkillOnWorld(int index);
    // Shows blade set level-1 only (level 0 or above the child count: none).
    void UpgradeShurikenLevel(int level);
    // Speed 6 + 0.25 x slot 6 into all three speed fields of the movement.
    void SetSpeedLevel();
    void SetGunLevel();
    // The running pose follows the gun's level.
    void SetRunType();
    void UpgradeGunPower();
    void UpgradeSkillLevel(int index, int value);
    void StartFire();
    // Stops the gun and clears the body's rotation lock (also when the gun was not firing).
    void StopFire();
    void SetRotationLock(bool value);
    // Plays the effect, fires "LevelUp" and counts one level-up.
    void CharacterLevelUp();
    // Health growth from slot 7 and the stored health incremental.
    void UpdateHealth();
    // Armour = the stored armour incremental level.
    void UpdateArmour();
    // Fire rate from slot 9.
    void UpdateAttackRate();
    // Ragdoll on, then the level driver's LevelFail routine, owned by this hub.
    void Die();

    void Awake() override;

private:
    int SkillLevel(int slot) const;
};

}  // namespace game
