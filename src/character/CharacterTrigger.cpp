/*
 * Runs the character's sphere queries each frame and acts on what they find: floor zones first,
 * then gems, then enemies. The three passes share one collider buffer, so each clears its entries
 * before the next begins. The enemy pass keeps its target across frames along with two flags, one
 * for a body that has lined up and one for a gun already started; together they make the gun start
 * once per engagement. Start must run before the first Update, since it finds the hub and the UI
 * and builds the effect copies.
 */
#include "character/CharacterTrigger.h"

#include "character/CharacterBehavior.h"
#include "character/CharacterMove.h"
#include "character/GunController.h"
#include "currencies/CurrenciesHandler.h"
#include "currencies/GemController.h"
#include "enemies/EnemyController.h"
#include "level/FillLoader.h"
#include "level/InGameUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {
constexpr std::string_view kEnemyTag = "Enemy";
constexpr std::string_view kStartTag = "StartLevel";
constexpr std::string_view kShopTag = "ShopArea";
constexpr std::string_view kCollectableTag = "Collectable";
}  // namespace

void CharacterTrigger::Start() {
    character = GetComponent<CharacterBehavior>();
    game_UI = scene().FindObjectOfType<InGameUI>();
    colliders.fill(nullptr);
    MakeXpEffects();
}

// Builds the ring that PlayXpEffect walks through. With no valid prefab the ring stays empty and
// pickups play no effect; if a copy fails, the ring is just shorter, because the index wraps at
// the actual size.
void CharacterTrigger::MakeXpEffects() {
    xpEffects_.clear();
    nextXpEffect_ = 0;
    if (!xpParticle.valid()) return;
    xpEffects_.reserve(kXpEffectCount);
    for (int i = 0; i < kXpEffectCount; ++i) {
        engine::GameObject* copy = engine::Instantiate(xpParticle, transform().position(), xpParticle.rotation());
        if (!copy) return;
        copy->SetActive(false);
        xpEffects_.emplace_back(copy);
    }
}

void CharacterTrigger::PlayXpEffect(glm::vec3 position) {
    if (xpEffects_.empty()) return;
    engine::GameObject* effect = xpEffects_[nextXpEffect_].get();
    // Advanced before the null check, so a copy that no longer exists costs one effect and does
    // not block the ring. With 10 copies the 11th pickup reuses the first.
    nextXpEffect_ = (nextXpEffect_ + 1) % xpEffects_.size();
    if (!effect) return;
    // Off and on again: an effect that plays on activation starts over from here.
    effect->SetActive(false);
    effect->transform().SetPositionAndRotation(position, xpParticle.rotation());
    effect->SetActive(true);
    // Covers an effect that does not play on activation; one that already started is not triggered
    // twice.
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>(); particles && !particles->isPlaying())
        particles->Play();
}

void CharacterTrigger::Update() {
    CheckRange();
    CheckEnemy();
}

void CharacterTrigger::ClearBuffer(int count) {
    for (int i = 0; i < count; ++i) colliders[static_cast<std::size_t>(i)] = nullptr;
}

// ----- zones and pickups -----

void CharacterTrigger::CheckRange() {
    const glm::vec3 p = transform().position();
    // Zones are handled before the failure check below, so a running fill can still be left after
    // the level has failed.
    CheckZones(p);
    // Once the level has failed nothing more is earned: a gem picked up now would level up and
    // save over the failure's reset.
    const InGameUI* ui = game_UI.get();
    if (ui && ui->levelFailed) return;
    CollectGems(p);
}

void CharacterTrigger::CheckZones(glm::vec3 p) {
    const int n = engine::Physics::OverlapSphereNonAlloc(p, radius, colliders, fillLayer);
    for (int i = 0; i < n; ++i) {
        engine::Collider* zone = colliders[static_cast<std::size_t>(i)];
        // A held loader makes the loop skip the remaining zones, so the fill is started once on
        // entry and not again each frame.
        if (!zone || currentFillLoader) continue;
        const bool forStart = zone->CompareTag(kStartTag);
        if (!forStart && !zone->CompareTag(kShopTag)) continue;
        FillLoader* loader = zone->GetComponent<FillLoader>();
        if (!loader) {
            if (!warnedZoneWithoutLoader_)
                engine::Log::Warning("CharacterTrigger: zone '" + zone->gameObject().name() +
                                     "' has no FillLoader; standing on it does nothing");
            warnedZoneWithoutLoader_ = true;
            continue;
        }
        // While any zone is still overlapped this loader stays, even on a neighbouring zone.
        currentFillLoader = loader;
        if (forStart) {
            loader->StartFillingForStart();
        } else {
            loader->StartFillingForShop();
        }
    }
    ClearBuffer(n);
    // n counts overlaps on the fill layer whatever their tag, so the fill ends only when the
    // sphere touches nothing on that layer.
    if (n == 0 && currentFillLoader) {
        currentFillLoader->ExitFilling();
        currentFillLoader.Reset();
    }
}

void CharacterTrigger::CollectGems(glm::vec3 p) {
    // Gems are reached from twice the zone radius: with the default 0.5 that is 1 unit.
    const int n = engine::Physics::OverlapSphereNonAlloc(p, 2 * radius, colliders, collectableLayer);
    for (int i = 0; i < n; ++i) {
        engine::Collider* gem = colliders[static_cast<std::size_t>(i)];
        // A gem with two volumes is hidden by the first one: never collect it twice.
        if (gem && gem->CompareTag(kCollectableTag) && gem->gameObject().activeInHierarchy()) Collect(*gem);
    }
    ClearBuffer(n);
}

void CharacterTrigger::Collect(engine::Collider& gem) {
    // Read before the gem is hidden or handed back to the ledger, because the effect at the end
    // plays at this spot.
    const glm::vec3 at = gem.transform().position();
    engine::Transform* holder = gem.transform().parent();
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    // Returning a pickup needs both the ledger and a Rigidbody on the gem's parent. Otherwise the
    // pull is stopped here and the parent, or the gem itself if it has none, is hidden.
    engine::Rigidbody* body = holder ? holder->GetComponent<engine::Rigidbody>() : nullptr;
    if (ledger && body) {
        // A pooled pickup: hidden, its pull removed, and free for the next drop.
        ledger->ReturnPickup(CurrencyTypes::Gem, *body);
    } else {
        if (GemController* pull = gem.GetComponentInParent<GemController>()) GemController::Stop(pull->gameObject());
        engine::GameObject& hidden = holder ? holder->gameObject() : gem.gameObject();
        hidden.SetActive(false);
    }
    if (ledger) {
        ledger->UpdateCurrency(1, CurrencyTypes::Gem, false, false);
    } else {
        engine::Log::Warning("CharacterTrigger: no currency ledger in the scene; the gem is lost");
    }
    if (InGameUI* ui = game_UI.get()) ui->UpdateXpBar();
    PlayXpEffect(at);
}

// ----- enemies -----

void CharacterTrigger::CheckEnemy() {
    const int count = engine::Physics::OverlapSphereNonAlloc(transform().position(), range, colliders, enemyLayer);
    for (int i = 0; i < count; ++i) {
        engine::Collider* candidate = colliders[static_cast<std::size_t>(i)];
        if (!candidate || !candidate->CompareTag(kEnemyTag)) continue;
        engine::GameObject& enemy = candidate->gameObject();
        engine::GameObject* current = nearestEnemy.get();
        // Strictly smaller z wins: on equal z the target already held stays.
        if (!current || current->transform().position().z > enemy.transform().position().z) {
            // Only the alignment is reset. If the gun was already started, inRangeEnemy stays
            // true, so swapping a target at z 12 for one at z 9 turns the body without a second
            // StartFire.
            nearestEnemy = &enemy;
            aimControl = false;
        }
    }
    ClearBuffer(count);

    if (engine::GameObject* target = nearestEnemy.get()) {
        CharacterBehavior* hub = character.get();
        // Set again every frame a target is held; the hub's StopFire is what releases it, which is
        // why stopping goes through the hub while starting goes straight to the gun.
        if (CharacterMove* movement = hub ? hub->character_Move.get() : nullptr) movement->rotationLocked = true;
        // The collider may sit below the enemy's root, so the parents are searched as well.
        // Without a controller, only the active state decides whether the target is gone.
        const EnemyController* enemy = target->GetComponentInParent<EnemyController>();
        // A target that went back to its pool (inactive) is as gone as a dead one.
        if ((enemy && enemy->IsDead()) || !target->activeInHierarchy()) {
            if (hub) hub->StopFire();
            DropTarget();
        } else {
            AimAt(*target);
            // AimAt sets aimControl, so the gun can start in the same frame the body lines up.
            if (!inRangeEnemy && aimControl) {
                inRangeEnemy = true;
                if (GunController* gun = hub ? hub->gunController.get() : nullptr) gun->StartFire();
            }
        }
    } else if (engine::GameObject* pivot = aim.get()) {
        // No target: the aim pivot settles back to the body's facing.
        engine::Transform& self = transform();
        const glm::quat rest = self.childCount() > 0 ? self.GetChild(0)->rotation() : self.rotation();
        pivot->transform().SetLocalRotation(engine::QuaternionMath::Slerp(pivot->transform().localRotation(), rest,
                                                                          engine::Time::deltaTime() * kAimRestRate));
    }

    // Runs last on purpose: when the final enemy leaves, the block above has still aimed at the
    // held target and may have started the gun, and this undoes it. It repeats every frame while
    // nothing is in range.
    if (count == 0) {
        nearestEnemy.Reset();
        if (CharacterBehavior* hub = character.get()) hub->StopFire();
        inRangeEnemy = false;
        aimControl = false;
    }
}

void CharacterTrigger::AimAt(engine::GameObject& target) {
    engine::Transform& self = transform();
    const float dt = engine::Time::deltaTime();
    engine::Transform* pivot = aim ? &aim->transform() : nullptr;
    const glm::vec3 from = pivot ? pivot->position() : self.position();
    // Aimed from the pivot when there is one, so its offset from the body is taken into account.
    const glm::quat q =
        engine::QuaternionMath::LookRotation(target.transform().position() + glm::vec3(0, kAimHeight, 0) - from);
    if (pivot) pivot->SetRotation(engine::QuaternionMath::Slerp(pivot->rotation(), q, dt * kAimTurnRate));

    // Without a child there is no body to line up, so aimControl is not set here and CheckEnemy
    // does not start the gun.
    if (self.childCount() == 0) return;
    engine::Transform& body = *self.GetChild(0);
    const glm::vec3 own = self.eulerAngles();
    // Only the bearing comes from the target; the other two angles stay the character's own, so a
    // higher or lower target does not tilt the body.
    const glm::quat facing = engine::QuaternionMath::Euler(own.x, engine::QuaternionMath::EulerAngles(q).y, own.z);
    body.SetRotation(engine::QuaternionMath::Slerp(body.rotation(), facing, dt * kBodyTurnRate));
    // Tested after this frame's turn. At 0.02 s per frame the factor is 30 x 0.02 = 0.6, so a 20
    // degree error shrinks to 8, 3.2, 1.28 and 0.51, and the fourth frame snaps to the exact
    // facing.
    if (engine::QuaternionMath::Angle(body.rotation(), facing) < kAlignedBelowDegrees) {
        aimControl = true;
        body.SetRotation(facing);
    }
}

// Clears the target together with both flags, so the next enemy must be lined up afresh and starts
// the gun again. The callers' StopFire is separate and is not done here.
void CharacterTrigger::DropTarget() {
    nearestEnemy.Reset();
    inRangeEnemy = false;
    aimControl = false;
}

}  // namespace game
