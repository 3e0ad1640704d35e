// The enemy's spawn, movement, hits and death. Burning, freezing, attacking and walking are in
// EnemyControllerEffects.cpp.
#include "enemies/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "character/CharacterCombat.h"
#include "currencies/CurrenciesHandler.h"
#include "enemies/ElevatorMovement.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyType.h"
#include "enemies/WallMovement.h"
#include "enemies/WallToElevatorMovement.h"
#include "helpers/NumberExtensions.h"
#include "level/InGameUI.h"
#include "level/SkillSlot.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/DamageNumbers.h"

namespace game {

namespace {
constexpr const char* kWallKey = "Wall";
constexpr const char* kElevatorKey = "Elevator";
constexpr const char* kTranslateKey = "Translate";
constexpr int kBossLevel = 7;
constexpr int kMaxEnemyLevel = 9;
constexpr float kHealthPerLevel = 0.125f;   // a level per 8 health
constexpr float kDamageHealthDivisor = 20;  // one attack hurts health / 20 (at least 1)
constexpr int kBossCoins = 27;
constexpr int kHealthPerCoin = 5;
constexpr int kBossGems = 15;
constexpr int kEnemyGems = 5;
constexpr float kDeathEffectRise = 0.5f;  // metres above the enemy's feet
// An effect copy is reused after this: the burst plays for at most 0.6 s and its particles live
// 0.7 s. Longer, and an enemy killed again soon after its respawn would make its pool grow.
constexpr float kDeathEffectBusySeconds = 1.5f;
// Copies made per colour at scene start: a pooled enemy can respawn and die again within the
// busy time (a strong gun clears a wave in under 1.5 s), and its second burst takes the spare.
constexpr int kDeathEffectCopies = 2;
constexpr glm::vec3 kTranslatePoint{0, 1, 2};  // local point the translate mode heads for
}  // namespace

void EnemyController::Awake() {
    // Made with the pool at scene start, so that neither a first spawn nor a death allocates.
    MakeStrategies();
    // The burning and freezing effects of every body the enemy may wear (each spawn picks one).
    for (engine::ParticleSystem* effect : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        effect->Prepare(false);
    for (std::size_t i = 0; i < deadParticles.size(); ++i) {
        if (!deadParticles[i].valid()) continue;
        deathEffects_[i] = Tavik::Helpers::Pool<engine::GameObject>(deadParticles[i], true, kDeathEffectBusySeconds);
        std::array<engine::GameObject*, kDeathEffectCopies> made{};
        for (engine::GameObject*& effect : made) effect = deathEffects_[i].GetAvailableObject();  // each one busy
        for (engine::GameObject* effect : made) {
            if (!effect) continue;
            effect->SetActive(false);
            deathEffects_[i].SetObjectAvailable(effect);
        }
    }
}

void EnemyController::Start() {
    if (!firstSpawn) FirstSpawn();
}

void EnemyController::FirstSpawn() {
    firstSpawn = true;
    engine::Scene& s = scene();
    enemy_Spawner = s.FindObjectOfType<EnemySpawner>();
    FindCharacterAndDriver();
    enemy_Type = GetComponent<EnemyType>();
    rb = GetComponent<engine::Rigidbody>();
    boxCollider = GetComponent<engine::BoxCollider>();
    tempPose = {0, 0, 0};
    firstSpeed = speed;
    MakeStrategies();
    enemyStrategy = Strategy(kWallKey);
}

void EnemyController::MakeStrategies() {
    if (!enemyStrategies.empty()) return;
    enemyStrategies.emplace(kWallKey, std::make_unique<WallMovement>());
    enemyStrategies.emplace(kElevatorKey, std::make_unique<ElevatorMovement>());
    enemyStrategies.emplace(kTranslateKey, std::make_unique<WallToElevatorMovement>());
}

IEnemyStrategy* EnemyController::Strategy(std::string_view key) const {
    auto found = enemyStrategies.find(key);
    return found == enemyStrategies.end() ? nullptr : found->second.get();
}

void EnemyController::SpawnEnemy(int health, bool Boss) {
    if (!firstSpawn) FirstSpawn();
    enemyLevel = Boss ? kBossLevel
                      : std::clamp(static_cast<int>(std::floor(static_cast<float>(health) * kHealthPerLevel)), 1,
                                   kMaxEnemyLevel);
    if (EnemyType* type = enemy_Type.get()) type->SetEnemyType(enemyLevel);
    if (engine::BoxCollider* box = boxCollider.get()) box->SetIsTrigger(true);
    boss = Boss;
    gameObject().SetTag("Enemy");
    damage = health < 20 ? 1.0f : static_cast<float>(health) / kDamageHealthDivisor;
    maxHealth = static_cast<float>(health);
    this->health = static_cast<float>(health);
    speed = baseSpeed;
    enemyStrategy = Strategy(kWallKey);
    if (engine::Rigidbody* body = rb.get()) body->SetIsKinematic(true);
    dead = false;
    TakeBody();
    if (EnemyType* type = enemy_Type.get()) enemymats[0] = type->GetDefaultMaterial();
    SetMeshMaterial(enemymats[0]);
    if (engine::Animator* a = animator.get()) {
        a->SetEnabled(true);
        a->Rebind();
    }
    SetMovement(true);
}

void EnemyController::TakeBody() {
    // A template without the chosen body shows none; keep nothing of the last one.
    enemyMesh.Reset();
    animator.Reset();
    particles = {};
    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        engine::GameObject& body = self.GetChild(i)->gameObject();
        if (!body.activeSelf()) continue;
        enemyMesh = body.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        animator = body.GetComponentInChildren<engine::Animator>(true);
        engine::Transform& bodyTransform = body.transform();
        particles = {};
        if (bodyTransform.childCount() == 0) continue;
        engine::Transform* effects = bodyTransform.GetChild(bodyTransform.childCount() - 1);
        particles[0] = effects->childCount() > 0 ? &effects->GetChild(0)->gameObject() : nullptr;
        particles[1] = effects->childCount() > 1 ? &effects->GetChild(1)->gameObject() : nullptr;
    }
}

void EnemyController::SetMeshMaterial(const std::shared_ptr<engine::Material>& material) {
    if (engine::SkinnedMeshRenderer* mesh = enemyMesh.get(); mesh && material) mesh->SetMaterial(material);
}

void EnemyController::Update() {
    if (movement && enemyStrategy) enemyStrategy->Movement(gameObject(), speed, *this, tempPose, target.get());
}

void EnemyController::OnElevator() { enemyStrategy = Strategy(kElevatorKey); }

void EnemyController::ChangeMovementType() {
    tempPose = transform().TransformPoint(kTranslatePoint);
    enemyStrategy = Strategy(kTranslateKey);
}

void EnemyController::SetMovement(bool value) {
    SetRunning(value);
    movement = value;
}

void EnemyController::SetRunning(bool value) {
    if (engine::Animator* a = animator.get()) a->SetBool(kRunningBool, value);
}

void EnemyController::HitTrigger() {
    if (!dead) SetMovement(true);
}

void EnemyController::TakeHit(float value) {
    health -= value;
    engine::DamageNumbers::Spawn(transform().position(), value, Tavik::Helpers::NumberExtensions::ToUnitString(value),
                                 numberTemplate);
    if (health <= 0) {
        StopBurn();
        StopFreeze();
        if (!dead) Dead();
        return;
    }
    SetMeshMaterial(enemymats[1]);
    Invoke(&EnemyController::SetNormalMat, kHitFlashSeconds);
}

void EnemyController::SetNormalMat() {
    if (!dead) SetMeshMaterial(enemymats[0]);
}

void EnemyController::Dead() {
    dead = true;
    SetMeshMaterial(enemymats[2]);
    SetMovement(false);
    StopAttack();
    gameObject().SetTag("Untagged");
    if (engine::Animator* a = animator.get()) a->SetTrigger(kDieTrigger);
    PayRewards();
    ReturnPool();
}

void EnemyController::PayRewards() {
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    if (!ledger) {
        engine::Log::Warning("No currency ledger in the scene; the enemy's coins and gems are lost.");
        return;
    }
    const int extraCoins = ExtraCoinsPerKill();
    const int coins =
        boss ? extraCoins + kBossCoins : extraCoins + static_cast<int>(std::floor(maxHealth / kHealthPerCoin)) + 1;
    ledger->UpdateCurrency(coins, CurrencyTypes::Coins, false, false);
    ledger->Spawn3DCollectableCurrency(boss ? kBossGems : kEnemyGems, CurrencyTypes::Gem, transform().position(),
                                       false);
}

void EnemyController::ReturnPool() {
    int colour = 0;
    if (EnemyType* type = enemy_Type.get()) {
        type->ResetEnemy();
        colour = type->GetMaterialIndex();
    }
    PlayDeathEffect(colour);
    if (EnemySpawner* spawner = enemy_Spawner.get()) {
        spawner->DeadEnemy();
        spawner->ReturnObject(gameObject());
    } else {
        gameObject().SetActive(false);  // no spawner: at least take the dead enemy out of play
    }
}

void EnemyController::PlayDeathEffect(int colour) {
    if (colour < 0 || colour >= static_cast<int>(deathEffects_.size()) || !deadParticles[colour].valid()) return;
    engine::GameObject* effect = deathEffects_[colour].GetAvailableObject();
    if (!effect) return;
    effect->transform().SetPositionAndRotation(transform().position() + glm::vec3(0, kDeathEffectRise, 0),
                                               deadParticles[colour].rotation());
    effect->SetActive(false);  // a reused copy restarts its effect on activation
    effect->SetActive(true);
}

// ----- the character's and the level driver's side -----

void EnemyController::FindCharacterAndDriver() {
    gameUI = scene().FindObjectOfType<InGameUI>(true);
    character_Combat = scene().FindObjectOfType<CharacterCombat>(true);
    if (CharacterCombat* combat = character_Combat.get())
        target = &combat->gameObject();
    else
        engine::Log::Warning("Enemy '" + gameObject().name() + "' finds no character to walk to.");
}

int EnemyController::ExtraCoinsPerKill() const {
    const InGameUI* driver = gameUI.get();
    return driver ? driver->characterSkillLevels[SkillSlot::kExtraCoinsPerKill] : 0;
}

}  // namespace game
