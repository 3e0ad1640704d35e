#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "character/BulletState.h"
#include "character/IBulletStrategy.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace game {

class GunController;

// A pooled projectile. The gun places it at the muzzle and calls SetBullet; it then picks its
// target, chooses its flight by kind and flies every frame until it hits an enemy, touches a
// wall or pickup, reaches its end or explodes, and goes back to the pool (inactive).
// A grenade's first child is its visible body.
class BulletControl : public engine::Behaviour {
public:
    using BulletState = game::BulletState;

    static constexpr int kReservedEnemies = 64;  // list capacity reserved up front
    static constexpr float kGrenadeScalePerLevel = 0.2f;
    static constexpr float kExplosionScale = 1.5f;       // explosion copy vs projectile scale
    static constexpr float kDoubleShotSpacing = 0.2f;    // world x either side of the muzzle
    static constexpr float kDiagonalYaw = 25.0f;         // degrees
    static constexpr float kShortEffectSeconds = 0.35f;  // grenades 5 and 7 stay this long
    static constexpr float kBurnEffectSeconds = 3.0f;    // grenade 6 stays this long
    static constexpr int kBlastGrenade = 5;
    static constexpr int kBurnGrenade = 6;
    static constexpr int kFreezeGrenade = 7;

    BulletState currentState = BulletState::DefaultShot;
    float speed = 20;  // world units per second
    engine::Prefab explosionParticle;
    engine::Prefab hitParticle;
    engine::Ref<engine::GameObject> targetEnemy;                 // nearest live enemy at firing time
    glm::vec3 targetVector3{0, 0, 0};                            // grenade landing point (pool-local)
    engine::AnimationCurve curve;                                // grenade height profile, three keys or more
    std::vector<engine::Ref<engine::GameObject>> hitObj;         // enemies this grenade affected
    std::vector<engine::Ref<engine::GameObject>> activeEnemies;  // seen when choosing landing
    engine::Ref<engine::GameObject> enemyP;                      // parent of all pooled enemies
    std::map<std::string, std::unique_ptr<IBulletStrategy>, std::less<>> bulletStrategies;
    IBulletStrategy* bulletStrategy = nullptr;  // one of bulletStrategies, owned there
    float damage = 0;
    int bulletIndex = 0;                    // template index; for grenades the effect
    bool movement = false;                  // the strategy runs every frame
    bool expo = false;                      // exploded or hit
    engine::Ref<GunController> controller;  // the gun that fired it

    BulletControl();

    // Called by the gun right after placing the projectile at the muzzle.
    void SetBullet(GunController& cannon, float damage, BulletState bulletType, engine::GameObject* enemyP,
                   int templateIndex, int level);
    // Restores the four strategies to fresh state and picks the one for `currentState`
    // (firing the extra shots of a double or diagonal volley).
    void GetStrategies();
    void SetBulletStrategy(IBulletStrategy* strategy);
    // The nearest active "Enemy" child of enemyP (first wins a tie), or null.
    engine::GameObject* GetNearestEnemy() const;
    // Landing point: a random active enemy's (x, 0, z), else random integers -8..7.
    void RandomTargetPose();
    // A hit on the enemy `go` (trigger contact or the homing strategy).
    void HitTrigger(engine::GameObject& go);
    // Explodes where it is, once per flight.
    void ExplosionBullet();
    // Empties hitObj and returns the projectile (a grenade's delayed end).
    void ReturnObj();

    // Pool hand-out: undoes what an earlier flight did to the object (a hidden grenade body,
    // a grenade's scale), so a reused copy looks like its template. Called by BulletFactory.
    void PrepareForReuse(glm::vec3 templateScale);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool IsGrenade() const { return currentState == BulletState::GrenadeShot; }
    void SetBodyVisible(bool visible);
    void SetTrailEnabled(bool enabled);
    void ReturnThroughGun();
    void ScheduleGrenadeReturn();
    void EnsureHeightCurve();
    engine::GameObject* SpawnEffect(const engine::Prefab& effect);

    bool bodyHidden_ = false;
};

}  // namespace game
