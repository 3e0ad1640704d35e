/*
 * Acts as the character's hub: a request for an upgrade, a skill, firing or death arrives here and
 * is passed to the movement, gun, combat or ragdoll component. Awake looks these up once and later
 * calls use the stored references. Speed, health and fire-rate levels are read from the level UI
 * at the moment of the call, so a changed level takes effect only when its update method runs. A
 * missing component makes its part of a request do nothing.
 */
#include "character/CharacterBehavior.h"

#include <cstddef>

#include "character/CharacterCombat.h"
#include "character/CharacterMove.h"
#include "character/CharacterTrigger.h"
#include "character/GunController.h"
#include "enemies/RagdollController.h"
#include "level/InGameUI.h"
#include "level/SkillSlot.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void CharacterBehavior::Awake() {
    // The first level-up comes in the middle of a ride: its burst is ready before.
    if (engine::ParticleSystem* burst = characterLevelUpParticle.get()) burst->Prepare();
    character_Move = GetComponent<CharacterMove>();
    character_Trigger = GetComponent<CharacterTrigger>();
    character_Combat = GetComponent<CharacterCombat>();
    gunController = GetComponentInChildren<GunController>();
    ragdollController = GetComponentInChildren<RagdollController>();
    gameUI = scene().FindObjectOfType<InGameUI>();
    characterLevel = 0;
}

// Without a level UI the level reads as 0, which for SetSpeedLevel means the base speed. `slot`
// must be a valid index into the UI's levels.
int CharacterBehavior::SkillLevel(int slot) const {
    const InGameUI* ui = gameUI.get();
    return ui ? ui->characterSkillLevels[static_cast<std::size_t>(slot)] : 0;
}

void CharacterBehavior::ChangeMovement(bool value) {
    if (CharacterMove* movement = character_Move.get()) movement->ChangeMovementType(value);
}

void CharacterBehavior::ActivateSkill(int index) {
    if (GunController* gun = gunController.get()) gun->ActivateSkill(index);
}

void CharacterBehavior::ActivateSkillOnWorld(int index) {
    // A bad index is logged, while a valid one whose object is gone is passed over silently.
    if (index < 0 || index >= static_cast<int>(skillOnWorld.size())) {
        engine::Log::Warning("CharacterBehavior: no world skill " + std::to_string(index));
        return;
    }
    if (engine::GameObject* skill = skillOnWorld[static_cast<std::size_t>(index)].get()) skill->SetActive(true);
}

// World skill 0 holds the blade sets as children. Only the children are switched here, so a set
// shows only while the parent is active too. With three sets, level 2 turns on child 1 and turns
// off children 0 and 2.
void CharacterBehavior::UpgradeShurikenLevel(int level) {
    engine::GameObject* blades = skillOnWorld.empty() ? nullptr : skillOnWorld[0].get();
    if (!blades) return;
    engine::Transform& sets = blades->transform();
    // Child level-1 is the set of that level; 0 or a level past the last set shows none.
    for (int i = 0; i < sets.childCount(); ++i) sets.GetChild(i)->gameObject().SetActive(i == level - 1);
}

void CharacterBehavior::SetSpeedLevel() {
    CharacterMove* movement = character_Move.get();
    if (!movement) return;
    // Worked out from the base each time, not added to the current speed, so repeated calls at one
    // level give the same result.
    const float speed = kBaseSpeed + kSpeedPerLevel * static_cast<float>(SkillLevel(SkillSlot::kSpeed));
    movement->calculatedMoveSpeed = speed;
    movement->maxSpeed = speed;
    movement->moveSpeed = speed;
}

void CharacterBehavior::SetGunLevel() {
    if (GunController* gun = gunController.get()) gun->GunLevelUp();
}

void CharacterBehavior::SetRunType() {
    CharacterMove* movement = character_Move.get();
    GunController* gun = gunController.get();
    // Passes the bulletLevel of this moment, so a later change of it needs another call.
    if (movement && gun) movement->SetRunType(gun->bulletLevel);
}

void CharacterBehavior::UpgradeGunPower() {
    if (GunController* gun = gunController.get()) gun->GunPowerUp();
}

void CharacterBehavior::UpgradeSkillLevel(int index, int value) {
    if (GunController* gun = gunController.get()) gun->UpgradeSkillLevel(index, value);
}

void CharacterBehavior::StartFire() {
    if (GunController* gun = gunController.get()) gun->StartFire();
}

void CharacterBehavior::StopFire() {
    if (GunController* gun = gunController.get()) gun->StopFire();
    // The rotation lock is released even when there is no gun to stop.
    if (CharacterMove* movement = character_Move.get()) movement->rotationLocked = false;
}

void CharacterBehavior::SetRotationLock(bool value) {
    if (CharacterMove* movement = character_Move.get()) movement->rotationLocked = value;
}

void CharacterBehavior::CharacterLevelUp() {
    if (engine::ParticleSystem* effect = characterLevelUpParticle.get()) effect->Play();
    if (engine::Animator* caption = characterLevelUpText.get()) caption->SetTrigger("LevelUp");
    // Counts up even when the burst or the caption is absent.
    characterLevel += 1;
}

void CharacterBehavior::UpdateHealth() {
    if (CharacterCombat* combat = character_Combat.get()) combat->UpdateHealth(SkillLevel(SkillSlot::kHealth));
}

void CharacterBehavior::UpdateArmour() {
    // Same write as CharacterCombat::UpdateArmour: the stored armour level, as a float.
    if (CharacterCombat* combat = character_Combat.get()) combat->UpdateArmour();
}

void CharacterBehavior::UpdateAttackRate() {
    if (GunController* gun = gunController.get()) gun->UpdateAttackRate(SkillLevel(SkillSlot::kFireRate));
}

void CharacterBehavior::Die() {
    // The ragdoll is switched on before the UI check, so the body reacts even in a scene where no
    // failure sequence can run.
    if (RagdollController* ragdoll = ragdollController.get()) ragdoll->Ragdollonoff(true);
    InGameUI* ui = gameUI.get();
    if (!ui) {
        engine::Log::Warning("CharacterBehavior: the character died with no level driver in the scene");
        return;
    }
    // Owned by the hub: the failure sequence runs on even if the driver's object is switched off.
    StartCoroutine(ui->LevelFail());
}

}  // namespace game
