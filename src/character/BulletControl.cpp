/*
 * Carries one reusable projectile from the shot to its return to the gun. SetBullet loads the
 * shot, chooses a target and a landing point, and has GetStrategies pick the flight strategy that
 * Update then runs each frame. Contacts come in through OnTriggerEnter and HitTrigger, while
 * ExplosionBullet sets the projectile off without one; `expo` records that it has gone off.
 * Ordinary shots go back at once, whereas grenades hide their body and wait for a delayed
 * ReturnObj. PrepareForReuse has to come before the next SetBullet, which neither cancels that
 * delay nor empties hitObj.
 */
#include "character/BulletControl.h"

#include <algorithm>

#include "character/BulletFactory.h"
#include "character/CameraShake.h"
#include "character/DiagonalAttackStrategyL.h"
#include "character/DiagonalAttackStrategyR.h"
#include "character/GrenadeAttackStrategy.h"
#include "character/GunController.h"
#include "character/NormalAttackStrategy.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"

namespace game {

namespace {
constexpr float kCatchShakeIntensity = 3.0f;  // a grenade catches an enemy
constexpr float kCatchShakeSeconds = 0.4f;
constexpr float kBlastShakeIntensity = 4.0f;  // a grenade explodes
constexpr float kBlastShakeSeconds = 0.5f;
constexpr float kBlastDamageFactor = 3.0f;  // grenade 5
constexpr int kRandomLandingMin = -8;       // landing x and z without enemies: -8..7
constexpr int kRandomLandingMaxExclusive = 8;

void Shake(float intensity, float seconds) {
    if (CameraShake* shake = CameraShake::Instance.get()) shake->ShakeCamera(intensity, seconds);
}
}  // namespace

// The keys must match the names GetStrategies looks up: an unknown name leaves bulletStrategy
// null, and Update then leaves the projectile where it is. The map owns these strategies;
// GetStrategies only borrows a pointer to one.
BulletControl::BulletControl() {
    // Made once per projectile; every shot resets them instead of making new ones.
    bulletStrategies.emplace("Default", std::make_unique<NormalAttackStrategy>());
    bulletStrategies.emplace("DiagonalL", std::make_unique<DiagonalAttackStrategyL>());
    bulletStrategies.emplace("DiagonalR", std::make_unique<DiagonalAttackStrategyR>());
    bulletStrategies.emplace("Grenade", std::make_unique<GrenadeAttackStrategy>());
}

void BulletControl::Awake() {
    hitObj.reserve(kReservedEnemies);
    activeEnemies.reserve(kReservedEnemies);
}

// ---- set-up ----

void BulletControl::SetBullet(GunController& cannon, float damageValue, BulletState bulletType,
                              engine::GameObject* enemyParent, int templateIndex, int level) {
    damage = damageValue;
    enemyP = enemyParent;
    bulletIndex = templateIndex;
    // Set before GetStrategies, which fires the companion shots through this gun.
    controller = &cannon;
    currentState = bulletType;
    movement = true;
    expo = false;
    // RandomTargetPose only appends, so enemies of the previous shot would otherwise stay in the
    // draw.
    activeEnemies.clear();

    targetEnemy = GetNearestEnemy();
    // The landing point is drawn separately and need not belong to the nearest enemy chosen above.
    RandomTargetPose();
    if (engine::GameObject* target = targetEnemy.get()) transform().LookAt(target->transform().position());
    if (engine::TrailRenderer* trail = GetComponentInChildren<engine::TrailRenderer>(true)) trail->Clear();
    SetTrailEnabled(true);
    // Runs after LookAt because the diagonal and grenade cases replace the rotation; the other way
    // round, the aim would overwrite theirs.
    GetStrategies();

    if (IsGrenade()) {
        EnsureHeightCurve();
        SetBodyVisible(true);
        // Level 1 gives scale 1 and level 3 gives 1 + 2 x kGrenadeScalePerLevel. The result
        // replaces the scale set by PrepareForReuse instead of multiplying it.
        const float scale = 1.0f + kGrenadeScalePerLevel * static_cast<float>(level - 1);
        transform().SetLocalScale(glm::vec3(scale));
    }
}

void BulletControl::GetStrategies() {
    for (auto& [name, strategy] : bulletStrategies) strategy->Reset();
    auto pick = [this](std::string_view name) {
        auto found = bulletStrategies.find(name);
        bulletStrategy = found != bulletStrategies.end() ? found->second.get() : nullptr;
    };
    GunController* gun = controller.get();
    switch (currentState) {
        case BulletState::DefaultShot: pick("Default"); break;
        case BulletState::DoubleShot:
            // The companion is fired as DefaultShot, a state that fires nothing further, so the
            // split ends after one step. The two projectiles are offset by the same spacing to
            // opposite sides.
            if (gun) gun->Fire(BulletState::DefaultShot, glm::vec3(-kDoubleShotSpacing, 0, 0), 0);
            transform().Translate(glm::vec3(kDoubleShotSpacing, 0, 0), true);
            pick("Default");
            break;
        case BulletState::Diagonal:
            if (gun) {
                // The side shots have states of their own that fire nothing more; with this
                // projectile in the middle, that makes three.
                gun->Fire(BulletState::DiagonalL, glm::vec3(0), 0);
                gun->Fire(BulletState::DiagonalR, glm::vec3(0), 0);
            }
            pick("Default");
            break;
        case BulletState::DiagonalL:
        case BulletState::DiagonalR: {
            const float turn = currentState == BulletState::DiagonalL ? -kDiagonalYaw : kDiagonalYaw;
            // Starts from the gun's angles when there is a gun, so the turn is measured from where
            // the gun points and not from the aim LookAt gave.
            glm::vec3 euler = gun ? gun->transform().eulerAngles() : transform().eulerAngles();
            euler.y += turn;
            transform().SetRotation(engine::QuaternionMath::Euler(euler));
            pick(currentState == BulletState::DiagonalL ? "DiagonalL" : "DiagonalR");
            break;
        }
        case BulletState::GrenadeShot:
            transform().SetRotation(engine::QuaternionMath::Identity());
            pick("Grenade");
            break;
    }
}

// The pointer is not owned: the strategy must stay alive for as long as Update may run it.
void BulletControl::SetBulletStrategy(IBulletStrategy* strategy) { bulletStrategy = strategy; }

// Looks only at direct children of the enemy parent that are active and tagged "Enemy"; null when
// there is no parent or no match.
engine::GameObject* BulletControl::GetNearestEnemy() const {
    engine::GameObject* parent = enemyP.get();
    if (!parent) return nullptr;
    const glm::vec3 here = transform().position();
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    for (engine::Transform* child : parent->transform().children()) {
        engine::GameObject& candidate = child->gameObject();
        if (!candidate.activeInHierarchy() || !candidate.CompareTag("Enemy")) continue;
        const float d = glm::distance(here, child->position());
        if (!best || d < bestDistance) {  // strictly nearer: the first one wins a tie
            best = &candidate;
            bestDistance = d;
        }
    }
    return best;
}

void BulletControl::RandomTargetPose() {
    if (engine::GameObject* parent = enemyP.get())
        for (engine::Transform* child : parent->transform().children())
            if (child->gameObject().activeInHierarchy()) activeEnemies.emplace_back(&child->gameObject());
    if (!activeEnemies.empty()) {
        // The upper bound is exclusive: with three enemies the draw is 0, 1 or 2.
        const int pick = engine::Random::Range(0, static_cast<int>(activeEnemies.size()));
        const glm::vec3 p = activeEnemies[pick]->transform().position();
        // The enemy's height is dropped, so the landing point lies at y = 0, as it does for the
        // random one below.
        targetVector3 = glm::vec3(p.x, 0, p.z);
        return;
    }
    const int a = engine::Random::Range(kRandomLandingMin, kRandomLandingMaxExclusive);
    const int b = engine::Random::Range(kRandomLandingMin, kRandomLandingMaxExclusive);
    targetVector3 = glm::vec3(static_cast<float>(a), 0, static_cast<float>(b));
}

// Call this before SetBullet: the template scale set here would otherwise wipe out a grenade's
// level scale.
void BulletControl::PrepareForReuse(glm::vec3 templateScale) {
    // A delayed return from an earlier flight must not end this one.
    CancelInvoke(&BulletControl::ReturnObj);
    if (bodyHidden_) SetBodyVisible(true);
    transform().SetLocalScale(templateScale);
    // An enemy left over from the last flight would count as already caught, and the grenade would
    // skip its effect on it.
    hitObj.clear();
}

// ---- flight and contacts ----

void BulletControl::Update() {
    if (!movement || !bulletStrategy) return;
    bulletStrategy->Execute(gameObject(), speed, targetVector3, curve, targetEnemy.get(), *this);
}

void BulletControl::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Enemy")) {
        // The burning grenade passes through enemies and only burns once it has landed.
        if (IsGrenade() && !expo && bulletIndex == kBurnGrenade) return;
        HitTrigger(other.gameObject());
        return;
    }
    if (other.CompareTag("Buff")) {
        SpawnEffect(explosionParticle);
        SetTrailEnabled(false);
        ReturnThroughGun();
        return;
    }
    if (other.CompareTag("Wall")) {
        if (currentState == BulletState::DefaultShot || IsGrenade()) return;
        SpawnEffect(explosionParticle);
        SetTrailEnabled(false);
        ReturnThroughGun();
    }
}

// An ordinary shot deals its damage and returns. A grenade's first contact with an enemy catches
// it and applies the effect of its bulletIndex; a further contact with the same enemy is treated
// like an ordinary hit and sends the grenade back at once.
void BulletControl::HitTrigger(engine::GameObject& go) {
    engine::GameObject* explosion = nullptr;
    // A grenade that has already gone off in ExplosionBullet, or on an earlier enemy, shows no
    // second explosion; `explosion` then stays null and the scaling below is skipped.
    if (!expo) {
        explosion = SpawnEffect(explosionParticle);
        SpawnEffect(hitParticle);
    }
    expo = true;

    EnemyController* enemy = go.GetComponent<EnemyController>();
    const bool alreadyCaught =
        std::any_of(hitObj.begin(), hitObj.end(), [&go](const engine::Ref<engine::GameObject>& r) { return r == &go; });
    if (!IsGrenade() || alreadyCaught) {
        if (enemy) enemy->TakeHit(damage);
        ReturnThroughGun();
        SetTrailEnabled(false);
        return;
    }

    Shake(kCatchShakeIntensity, kCatchShakeSeconds);
    if (explosion) explosion->transform().SetLocalScale(kExplosionScale * transform().localScale());
    SetBodyVisible(false);
    // Remembered so that the next contact with this enemy takes the ordinary-hit path above.
    hitObj.emplace_back(&go);
    switch (bulletIndex) {
        case kFreezeGrenade:
            if (enemy) enemy->Freeze();
            // The return is delayed, and until then the hidden grenade can still catch other
            // enemies.
            Invoke(&BulletControl::ReturnObj, kShortEffectSeconds);
            break;
        case kBurnGrenade:
            if (enemy) enemy->Burn();
            Invoke(&BulletControl::ReturnObj, kBurnEffectSeconds);
            break;
        case kBlastGrenade:
            // The blast replaces the plain hit: with damage 10 the enemy takes 30.
            if (enemy) enemy->TakeHit(damage * kBlastDamageFactor);
            Invoke(&BulletControl::ReturnObj, kShortEffectSeconds);
            break;
        default: break;
    }
    SetTrailEnabled(false);
}

// Deals no damage itself. For a grenade, setting `expo` is also what lets the burning kind act on
// enemies in OnTriggerEnter from now on. A projectile that has already gone off is left alone.
void BulletControl::ExplosionBullet() {
    if (expo) return;
    expo = true;
    if (IsGrenade()) {
        Shake(kBlastShakeIntensity, kBlastShakeSeconds);
        if (engine::GameObject* explosion = SpawnEffect(explosionParticle))
            explosion->transform().SetLocalScale(kExplosionScale * transform().localScale());
    } else {
        SpawnEffect(explosionParticle);
    }
    SetTrailEnabled(false);
    if (!IsGrenade()) {
        ReturnThroughGun();
        return;
    }
    // Only the body is hidden; the object itself stays active, so contacts can still reach
    // HitTrigger until the return.
    SetBodyVisible(false);
    ScheduleGrenadeReturn();
}

void BulletControl::ScheduleGrenadeReturn() {
    if (bulletIndex == kBlastGrenade || bulletIndex == kFreezeGrenade)
        Invoke(&BulletControl::ReturnObj, kShortEffectSeconds);
    else if (bulletIndex == kBurnGrenade)
        Invoke(&BulletControl::ReturnObj, kBurnEffectSeconds);
}

// Target of the delayed calls; forgets the caught enemies before the projectile goes back.
void BulletControl::ReturnObj() {
    hitObj.clear();
    ReturnThroughGun();
}

// ---- helpers ----

void BulletControl::EnsureHeightCurve() {
    if (curve.length() >= 3) return;
    // The flight rewrites keys 0 to 2; without them every frame would log and the grenade
    // would fly flat. A plain three-key arc keeps it playable.
    engine::Log::Warning("Grenade '" + gameObject().name() +
                         "' has a height curve with fewer than 3 keys; a default arc is used.");
    curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}});
}

// Without a gun there is nowhere to hand the projectile back to, so it is just switched off.
void BulletControl::ReturnThroughGun() {
    if (GunController* gun = controller.get())
        gun->ReturnAmmo(gameObject());
    else
        gameObject().SetActive(false);
}

void BulletControl::SetBodyVisible(bool visible) {
    engine::Transform& self = transform();
    // The body is the first child; a projectile without children has nothing to hide, and
    // bodyHidden_ keeps its value.
    if (self.childCount() == 0) return;
    self.GetChild(0)->gameObject().SetActive(visible);
    bodyHidden_ = !visible;
}

void BulletControl::SetTrailEnabled(bool enabled) {
    if (engine::TrailRenderer* trail = GetComponentInChildren<engine::TrailRenderer>(true)) trail->SetEnabled(enabled);
}

// Returns null when no effect is assigned, so callers check the result before scaling it. Without
// a factory the effect is instantiated directly.
engine::GameObject* BulletControl::SpawnEffect(const engine::Prefab& effect) {
    if (!effect.valid()) return nullptr;
    const glm::vec3 at = transform().position();
    if (BulletFactory* factory = BulletFactory::Instance.get())
        return factory->SpawnEffect(effect, at, effect.rotation());
    return engine::Instantiate(effect, at, effect.rotation());
}

}  // namespace game
