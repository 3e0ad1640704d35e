// The enemy's burning, freezing, attack loop and radar halts.
#include "enemies/EnemyController.h"

#include "character/CharacterCombat.h"
#include "level/IncrementalId.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {
constexpr int kFastAttackGunLevel = 10;  // above this gun level enemies attack sooner
constexpr float kFastAttackSeconds = 0.5f;

void SetEffectActive(const engine::Ref<engine::GameObject>& effect, bool value) {
    if (engine::GameObject* e = effect.get()) e->SetActive(value);
}
}  // namespace

void EnemyController::Restart(engine::RoutineHandle& handle, engine::Routine routine) {
    StopCoroutine(handle);
    handle = StartCoroutine(std::move(routine));
}

// ----- burning -----

void EnemyController::Burn() {
    // A grenade can reach an enemy its own blast just killed; a pooled object runs no routine.
    if (dead || !isActiveAndEnabled()) return;
    SetEffectActive(particles[0], true);
    burn = true;
    Restart(burnRoutine, BurnEffect());
}

engine::Routine EnemyController::BurnEffect() {
    for (int tick = 0; tick < kBurnTicks; ++tick) {
        if (dead) {
            StopBurn();
            co_return;
        }
        // A killing tick deactivates this enemy, which ends this routine at its next wait.
        TakeHit(kBurnTickDamage);
        co_await engine::WaitForSeconds{kBurnTickSeconds};
    }
    StopBurn();
}

void EnemyController::StopBurn() {
    SetEffectActive(particles[0], false);
    burn = false;
}

// ----- freezing -----

void EnemyController::Freeze() {
    if (dead || !isActiveAndEnabled()) return;
    SetEffectActive(particles[1], true);
    freeze = true;
    speed = 0;
    if (engine::Animator* a = animator.get()) a->SetEnabled(false);
    Restart(freezeRoutine, FreezeEffect());
}

engine::Routine EnemyController::FreezeEffect() {
    co_await engine::WaitForSeconds{kFreezeSeconds};
    StopFreeze();
}

void EnemyController::StopFreeze() {
    speed = firstSpeed;
    if (engine::Animator* a = animator.get()) a->SetEnabled(true);
    SetEffectActive(particles[1], false);
    freeze = false;
}

// ----- attacking -----

void EnemyController::StartAttack() {
    if (!onAttack) {
        onAttack = true;
        Restart(attackRoutine, AttackPlayer());
    }
    SetRunning(false);
}

engine::Routine EnemyController::AttackPlayer() {
    while (onAttack) {
        if (engine::Animator* a = animator.get()) a->SetTrigger(kAttackTrigger);
        Attack();
        co_await engine::WaitForSeconds{AttackCooldown()};
    }
}

float EnemyController::AttackCooldown() const {
    return SaveLoadManager::GetIncrementalLevel(IncrementalId::kGun) > kFastAttackGunLevel
               ? enemyCooldown - kFastAttackSeconds
               : enemyCooldown;
}

void EnemyController::StopAttack() {
    onAttack = false;
    StopCoroutine(attackRoutine);
    attackRoutine = {};
    SetRunning(true);
}

void EnemyController::Attack() {
    if (CharacterCombat* combat = character_Combat.get()) combat->TakeDamage(damage);
}

// ----- walking (front radar) -----

void EnemyController::StopMovement() {
    speed = 0;
    SetRunning(false);
}

void EnemyController::StartMovement() {
    if (dead || freeze) return;
    speed = baseSpeed;
    // The radar calls this every frame its way is clear; an attack in progress keeps its pose.
    if (!onAttack) SetRunning(true);
}

}  // namespace game
