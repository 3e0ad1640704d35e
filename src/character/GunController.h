#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "character/BulletState.h"
#include "character/SkillCard.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class CharacterBehavior;
class InGameUI;

// The character's gun. Fires at `gunCoolDown` intervals while target acquisition keeps it
// firing, replaces ordinary shots by the counted skills (double shot, diagonal volley), throws
// grenades on their own timers during a fight, and holds the gun's damage, level and power.
//
// The gun's object has one direct child per gun level (models 0 to 5, only the current one
// active); each model's first child holds the muzzle points, tagged "FirePose".
class GunController : public engine::Behaviour {
public:
    static constexpr int kMaxGunLevel = 5;
    static constexpr int kMaxCountedSkillLevel = 9;   // interval shrinks by at most 8 shots
    static constexpr float kAttackRateStep = 0.025f;  // seconds off the interval per fire-rate level

    engine::Prefab fireParticle;               // muzzle flash, copied at every non-grenade shot
    engine::Ref<engine::GameObject> firePose;  // muzzle point of the current gun model
    engine::Ref<engine::GameObject> enemyP;    // parent of all pooled enemies
    engine::Ref<engine::Animator> gunAnim;     // current model's; trigger "fire"
    float gunCoolDown = 0.5f;                  // seconds between shots
    float baseGunCoolDown = 0.5f;              // interval at fire-rate level 0
    std::vector<SkillCard> skills;             // index = skill slot 0 to 4
    int bulletLevel = 0;                       // gun level 0 to 5
    engine::Ref<CharacterBehavior> characterBehavior;
    engine::Ref<InGameUI> gameUI;
    engine::RoutineHandle shotRoutine;  // the running fire routine, or none
    float damage = 0;                   // damage of every projectile fired
    int gunPower = 0;                   // power upgrades taken
    bool fireStart = false;             // firing is wanted
    float lastFireTime = 0;             // game time of the fire routine's last tick

    // Firing is wanted: (re)starts the fire routine unless the level has failed. The next shot
    // still waits for the interval since the previous tick.
    void StartFire();
    // Firing is no longer wanted; stops the fire routine.
    void StopFire();
    // One shot: a pooled projectile at the muzzle + `offset`, set up with this gun's damage.
    // `templateIndex` 0 takes the default projectile of the gun level. Plays the muzzle effect
    // unless `type` is GrenadeShot.
    void Fire(BulletState type, glm::vec3 offset, int templateIndex);
    // Muzzle flash, "fire" trigger, camera shake (1 for 0.4 s).
    void FireEffect();
    // Sends a projectile back to the pool (inactive = free).
    void ReturnAmmo(engine::GameObject& projectile);
    void ActivateSkill(int Index);
    // Stops the running fire routine, if any, and starts `routine` in its place.
    void RoutineStarter(engine::Routine routine);
    // Counted skills (0, 1): interval = configured interval - (min(value, 9) - 1). Others: level.
    void UpgradeSkillLevel(int index, int value);
    // damage = 0.5 x gunPower + 2 x bulletLevel + 2 after each power or level change.
    void GunPowerUp();
    void GunLevelUp();
    // The fire routine (see StartFire).
    engine::Routine FireAmmo();
    // The last "FirePose" child of the current model's first child becomes `firePose`.
    void GetFirePose();
    // gunCoolDown = baseGunCoolDown - 0.025 x level.
    void UpdateAttackRate(int level);
    int GetGunIndex() const { return bulletLevel; }
    // Replays the stored gun upgrades (incremental 0): every third one is a gun level.
    void LoadGunLevel();

    void Start() override;
    // Throws the grenade skills that are ready while a fight is on.
    void Update() override;

private:
    float ComputeDamage() const;
    bool LevelFailed() const;
    void RememberConfiguredIntervals();
    int SkillLevelFor(BulletState type, int templateIndex) const;

    std::vector<float> configuredIntervals_;  // scene values of cooldown2BaseValue
};

}  // namespace game
