/*
 * Runs the gun's two independent firing paths and the upgrades that feed them. The FireAmmo
 * routine, started by StartFire and ended by StopFire or a failed level, ticks the counted skills
 * and gives each tick to one skill or a default shot; Update offers the grenade skills a throw on
 * each frame of a fight. Both paths end in Fire, directly or through SkillCard::UseSkill, which
 * hands a pooled projectile the current damage and skill level. Upgrades change bulletLevel and
 * gunPower, from which damage is recomputed, and Start rebuilds them from the saved count.
 */
#include "character/GunController.h"

#include <algorithm>
#include <string>

#include "character/BulletControl.h"
#include "character/BulletFactory.h"
#include "character/CameraShake.h"
#include "character/CharacterBehavior.h"
#include "level/InGameUI.h"
#include "level/IncrementalId.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
constexpr float kFireShakeIntensity = 1.0f;
constexpr float kFireShakeSeconds = 0.4f;
constexpr int kFirstGrenadeTemplate = 3;  // a grenade's skill index = templateIndex - 3
}  // namespace

void GunController::Start() {
    gameUI = scene().FindObjectOfType<InGameUI>();
    characterBehavior = GetComponentInParent<CharacterBehavior>();
    damage = ComputeDamage();
    RememberConfiguredIntervals();
    for (SkillCard& skill : skills) skill.SetGun(*this);
    // Needed before the replay: without a stored gun level GunLevelUp does not run, and nothing
    // else here would set the muzzle point.
    GetFirePose();
    LoadGunLevel();
}

void GunController::Update() {
    InGameUI* ui = gameUI.get();
    if (!ui || ui->levelFailed) return;
    for (SkillCard& skill : skills) {
        if (skill.bulletType != BulletState::GrenadeShot) continue;
        // The last argument 0 skips the wait after a shot, so only the active flag and the skill's
        // own cooldown hold a grenade back.
        if (ui->onFight) skill.UseSkill(firePose.get(), damage, 0);
    }
}

// ---- firing ----

void GunController::StartFire() {
    fireStart = true;
    if (LevelFailed()) return;
    RoutineStarter(FireAmmo());
}

void GunController::StopFire() {
    fireStart = false;
    if (shotRoutine.valid()) StopCoroutine(shotRoutine);
    shotRoutine = {};
}

void GunController::RoutineStarter(engine::Routine routine) {
    // At most one fire routine may run; a second one would add its own shots and count the skills
    // down twice as fast.
    if (shotRoutine.valid()) StopCoroutine(shotRoutine);
    shotRoutine = StartCoroutine(std::move(routine));
}

engine::Routine GunController::FireAmmo() {
    bool firstPass = true;  // the pass run by StartFire only schedules the first tick
    for (;;) {
        if (!firstPass) {
            lastFireTime = engine::Time::time();
            bool skillFired = false;
            for (SkillCard& skill : skills) {
                if (skill.bulletType == BulletState::GrenadeShot || !skill.active) continue;
                skill.cooldown2 -= 1;
                // Only an exact 0 fires, so the base must be a whole number of at least 1. A base
                // of 3 counts 2, 1, 0 and fires on the third counted tick.
                if (skill.cooldown2 != 0) continue;
                skill.cooldown2 = skill.cooldown2BaseValue;
                // Replaces this tick's default shot; the later skills are not counted down.
                // A skill still in its time cooldown makes this a tick without a shot.
                skill.UseSkill(firePose.get(), damage, 0);
                skillFired = true;
                break;
            }
            if (!skillFired) Fire(BulletState::DefaultShot, glm::vec3(0), 0);
            lastFireTime = engine::Time::time();
        }
        firstPass = false;

        if (!fireStart || LevelFailed()) co_return;
        // Time since the last tick counts towards the interval: at 0.5 s, a restart 0.2 s after a
        // tick waits 0.3 s, so stopping and restarting does not speed up the gun. An interval
        // already over costs one frame.
        const float elapsed = engine::Time::time() - lastFireTime;
        if (gunCoolDown < elapsed)
            co_await engine::NextFrame{};
        else
            co_await engine::WaitForSeconds{gunCoolDown - elapsed};
    }
}

void GunController::Fire(BulletState type, glm::vec3 offset, int templateIndex) {
    // Template 0 means the gun level's own projectile, so a level 4 gun asks for pool entry 4.
    const int poolIndex = templateIndex >= 1 ? templateIndex : bulletLevel;
    BulletFactory* factory = BulletFactory::Instance.get();
    engine::GameObject* bullet = factory ? factory->GetBullet(poolIndex) : nullptr;

    // Comes before the projectile check, so flash, trigger and shake play even when the pool gives
    // nothing.
    if (type != BulletState::GrenadeShot) FireEffect();
    if (!bullet) return;
    const int level = SkillLevelFor(type, templateIndex);

    engine::Transform& muzzle = firePose ? firePose->transform() : transform();
    bullet->transform().SetPositionAndRotation(muzzle.position() + offset, muzzle.rotation());
    if (auto* control = bullet->GetComponent<BulletControl>())
        control->SetBullet(*this, damage, type, enemyP.get(), templateIndex, level);
    else
        engine::Log::Error("Projectile '" + bullet->name() + "' has no BulletControl.");
}

void GunController::FireEffect() {
    engine::Transform& muzzle = firePose ? firePose->transform() : transform();
    if (fireParticle.valid()) {
        if (BulletFactory* factory = BulletFactory::Instance.get())
            factory->SpawnEffect(fireParticle, muzzle.position(), muzzle.rotation());
        else
            engine::Instantiate(fireParticle, muzzle.position(), muzzle.rotation());
    }
    if (engine::Animator* anim = gunAnim.get()) anim->SetTrigger("fire");
    if (CameraShake* shake = CameraShake::Instance.get()) shake->ShakeCamera(kFireShakeIntensity, kFireShakeSeconds);
}

void GunController::ReturnAmmo(engine::GameObject& projectile) { projectile.SetActive(false); }

// ---- skills ----

void GunController::ActivateSkill(int Index) {
    if (Index < 0 || Index >= static_cast<int>(skills.size())) {
        engine::Log::Error("Gun skill " + std::to_string(Index) + " does not exist.");
        return;
    }
    skills[Index].active = true;
}

void GunController::UpgradeSkillLevel(int index, int value) {
    if (index < 0 || index >= static_cast<int>(skills.size())) {
        engine::Log::Error("Gun skill " + std::to_string(index) + " does not exist.");
        return;
    }
    SkillCard& skill = skills[index];
    if (index > 1) {
        skill.level = value;
        return;
    }
    RememberConfiguredIntervals();
    const int v = std::min(value, kMaxCountedSkillLevel);
    // Computed from the configured interval, not the current one, so repeated calls do not add up.
    // From 10, level 3 gives 8, while level 12 is capped at 9 and gives 2.
    skill.cooldown2BaseValue = configuredIntervals_[index] - static_cast<float>(v - 1);
    skill.cooldown2 = skill.cooldown2BaseValue;
    skill.level = v;
}

void GunController::RememberConfiguredIntervals() {
    // The scene's intervals are the base of every counted-skill level; taken once, before the
    // first level change, whichever of Start and the level driver's skill load comes first.
    while (configuredIntervals_.size() < skills.size())
        configuredIntervals_.push_back(skills[configuredIntervals_.size()].cooldown2BaseValue);
}

int GunController::SkillLevelFor(BulletState type, int templateIndex) const {
    // Grenade template 5 maps to slot 2 and 7 to slot 4. Other shots use the template as the slot,
    // so a default shot with template 0 carries slot 0's level.
    const int skillIndex = type == BulletState::GrenadeShot ? templateIndex - kFirstGrenadeTemplate : templateIndex;
    if (skillIndex < 0 || skillIndex >= static_cast<int>(skills.size())) {
        engine::Log::Error("Shot with template " + std::to_string(templateIndex) + " has no gun skill; level 0 used.");
        return 0;
    }
    return skills[skillIndex].level;
}

// ---- power and level ----

float GunController::ComputeDamage() const {
    // One formula for every path (purchase, gun level, load), so no upgrade lowers the damage.
    return 0.5f * static_cast<float>(gunPower) + 2.0f * static_cast<float>(bulletLevel) + 2.0f;
}

void GunController::GunPowerUp() {
    gunPower += 1;
    // Derived from both counters each time: power 4 at gun level 1 gives 2 + 2 + 2 = 6.
    damage = ComputeDamage();
}

void GunController::GunLevelUp() {
    engine::Transform& gun = transform();
    // The old model is hidden while bulletLevel still points to it. At the top level both steps
    // reach the same child, which goes off and on again.
    if (engine::Transform* model = bulletLevel < gun.childCount() ? gun.GetChild(bulletLevel) : nullptr)
        model->gameObject().SetActive(false);
    bulletLevel = std::min(bulletLevel + 1, kMaxGunLevel);
    damage = ComputeDamage();
    if (bulletLevel < gun.childCount()) {
        engine::GameObject& model = gun.GetChild(bulletLevel)->gameObject();
        gunAnim = model.GetComponent<engine::Animator>();
        model.SetActive(true);
    } else {
        engine::Log::Warning("Gun has no model for level " + std::to_string(bulletLevel) + ".");
    }
    if (CharacterBehavior* hub = characterBehavior.get()) hub->SetRunType();
    GetFirePose();
}

// Adds to the current counters rather than setting them, so a second call would apply the stored
// upgrades twice.
void GunController::LoadGunLevel() {
    const int stored = SaveLoadManager::GetIncrementalLevel(IncrementalId::kGun);
    for (int k = 1; k <= stored; ++k) {
        if (IncrementalId::RaisesGunLevel(k))
            GunLevelUp();
        else
            GunPowerUp();
    }
}

void GunController::GetFirePose() {
    engine::Transform& gun = transform();
    // Leaving early here or below keeps the previous muzzle point.
    if (bulletLevel < 0 || bulletLevel >= gun.childCount()) return;
    engine::Transform& model = *gun.GetChild(bulletLevel);
    if (model.childCount() == 0) return;
    engine::Transform& holder = *model.GetChild(0);
    for (engine::Transform* child : holder.children())
        if (child->gameObject().CompareTag("FirePose")) firePose = &child->gameObject();
}

// Starts from the base interval, so calls do not accumulate: level 4 turns 0.5 s into 0.4 s. A
// wait already running keeps its length.
void GunController::UpdateAttackRate(int level) {
    gunCoolDown = baseGunCoolDown - kAttackRateStep * static_cast<float>(level);
}

// Without a UI object this reads as not failed, so ordinary shots go on, while Update throws no
// grenades.
bool GunController::LevelFailed() const {
    const InGameUI* ui = gameUI.get();
    return ui && ui->levelFailed;
}

}  // namespace game
