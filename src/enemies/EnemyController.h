#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "enemies/IEnemyStrategy.h"
#include "helpers/Pool.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class BoxCollider;
class GameObject;
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class CharacterCombat;
class EnemySpawner;
class EnemyType;
class InGameUI;

// The component of every pooled enemy. The factory calls SpawnEnemy when the enemy is placed;
// from then on it moves every frame through its movement strategy, may be halted by its front
// radar, takes hits, can burn and freeze, attacks the character while next to it, and on death
// pays coins and drops gems, tells the spawner and goes back to the pool, all within one call.
//
// Template layout (authored in the scene builder): the enemy object carries this, an EnemyType, a kinematic
// Rigidbody and a BoxCollider; its direct children are the bodies (0..3, inactive); each body
// carries an Animator and a SkinnedMeshRenderer on it or below it, and its last child holds the
// burning effect as child 0 and the freezing effect as child 1.
class EnemyController : public engine::Behaviour {
public:
    enum class EnemyState { Wall = 0, Elevator = 1, TranslateElevator = 2 };

    // Animator parameters (exact names).
    static constexpr const char* kRunningBool = "isRunning";
    static constexpr const char* kAttackTrigger = "attack";
    static constexpr const char* kDieTrigger = "die";
    static constexpr float kHitFlashSeconds = 0.1f;
    static constexpr int kBurnTicks = 10;
    static constexpr float kBurnTickSeconds = 0.2f;
    static constexpr float kBurnTickDamage = 1;
    static constexpr float kFreezeSeconds = 2;

    EnemyState currentState = EnemyState::Wall;
    // Death effect per colour, indexed by EnemyType::GetMaterialIndex (authored in the scene builder).
    std::array<engine::Prefab, 3> deadParticles;
    // The current body's effects: 0 burning, 1 freezing; refilled at each spawn.
    std::array<engine::Ref<engine::GameObject>, 2> particles;
    // 0 the enemy's colour (replaced at each spawn), 1 hit flash, 2 dead (authored in the scene builder).
    std::array<std::shared_ptr<engine::Material>, 3> enemymats;
    float health = 0;
    float maxHealth = 0;
    float speed = 0;          // units per second, handed to the strategy; its authored value is `firstSpeed`
    // Authored in the scene builder:
    float baseSpeed = 2;      // units per second at spawn and when the radar lets it walk
    float enemyCooldown = 1;  // seconds between two attacks; keep well above 0.5
    // Colour of the floating damage numbers (this engine's damage-number template).
    engine::Color numberTemplate = engine::Color::white();
    bool freeze = false;
    engine::Ref<engine::SkinnedMeshRenderer> enemyMesh;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<CharacterCombat> character_Combat;
    engine::Ref<EnemySpawner> enemy_Spawner;
    engine::Ref<EnemyType> enemy_Type;
    engine::Ref<InGameUI> gameUI;
    // "Wall", "Elevator", "Translate"; made once per enemy object.
    std::map<std::string, std::unique_ptr<IEnemyStrategy>, std::less<>> enemyStrategies;
    IEnemyStrategy* enemyStrategy = nullptr;  // one of enemyStrategies
    engine::Ref<engine::GameObject> target;   // the character
    engine::RoutineHandle attackRoutine;
    engine::RoutineHandle burnRoutine;
    engine::RoutineHandle freezeRoutine;
    glm::vec3 tempPose{0, 0, 0};  // target point of the translate mode
    float firstSpeed = 0;         // `speed` before the first spawn; restored when a freeze ends
    float damage = 0;             // of one attack on the character
    int enemyLevel = 0;
    bool onAttack = false;
    bool movement = false;
    bool firstSpawn = false;
    bool dead = false;
    bool burn = false;
    bool boss = false;

    // Sets the enemy up after the factory placed it: level, look, damage, health, the wall mode,
    // the current body's mesh, animator and effects; starts walking.
    void SpawnEnemy(int health, bool Boss);
    // Takes `value` damage and shows it; at 0 or below stops burning and freezing and dies (once).
    // A hit on a dead enemy still lowers `health` and shows the number, and does nothing else.
    void TakeHit(float value);
    // Burns for 2 s: 1 damage at 0, 0.2, ..., 1.8 s. A second Burn restarts the ticks. Nothing
    // for an enemy out of play (dead, or back in the pool).
    void Burn();
    // Halts and stills the enemy for 2 s. A second Freeze restarts the 2 s. Nothing for an enemy
    // out of play.
    void Freeze();
    bool IsDead() const { return dead; }
    // Switches to the elevator-floor mode.
    void OnElevator();
    // Sends the enemy to its local point (0, 1, 2) in the translate mode (for animation events).
    void ChangeMovementType();
    // Starts the attack loop unless it runs (the first hit lands at once); stops the running pose.
    void StartAttack();
    // Ends the attack loop; resumes the running pose.
    void StopAttack();
    // Radar: walk again at `baseSpeed` (not when dead or frozen) / halt.
    void StartMovement();
    void StopMovement();
    // Animation event of the body: walking again after a hit reaction.
    void HitTrigger();

    void SetMovement(bool value);
    void SetNormalMat();
    void Dead();
    void ReturnPool();
    void StopBurn();
    void StopFreeze();
    void Attack();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine BurnEffect();
    engine::Routine FreezeEffect();
    engine::Routine AttackPlayer();
    // Stops the routine in `handle` (if any) and starts `routine` in its place.
    void Restart(engine::RoutineHandle& handle, engine::Routine routine);
    // Scene references, the authored speed and the wall mode, once per enemy object.
    void FirstSpawn();
    // The three strategies, once per enemy object.
    void MakeStrategies();
    void TakeBody();
    void SetMeshMaterial(const std::shared_ptr<engine::Material>& material);
    void SetRunning(bool value);
    float AttackCooldown() const;
    void PlayDeathEffect(int colour);
    void PayRewards();
    IEnemyStrategy* Strategy(std::string_view key) const;
    // The level driver, the character's health and its object.
    void FindCharacterAndDriver();
    // Skill slot 8 of the level driver: extra coins per kill.
    int ExtraCoinsPerKill() const;

    // Death effects per colour, made at scene start and reused (fire and forget, busy 3 s).
    std::array<Tavik::Helpers::Pool<engine::GameObject>, 3> deathEffects_;
};

}  // namespace game
