#include "character/CharacterCombat.h"

#include <algorithm>
#include <cstddef>

#include "character/CharacterBehavior.h"
#include "level/IncrementalId.h"
#include "helpers/NumberExtensions.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/DamageNumbers.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Slider.h"

namespace game {

namespace {
// The store keeps a damaged level inside 0..15 (and warns) as it reads it.
float StoredIncrementalLevel(int id) { return static_cast<float>(SaveLoadManager::GetIncrementalLevel(id)); }
}  // namespace

void CharacterCombat::Start() {
    character_Behavior = GetComponent<CharacterBehavior>();
    characterMaxHealth = characterHealth;
}

void CharacterCombat::TakeDamage(float damage) {
    if (dead) return;
    engine::Haptics::Play(engine::HapticPreset::RigidImpact);
    // The number shows what the enemy dealt, before armour.
    engine::DamageNumbers::Spawn(transform().position(), damage, Tavik::Helpers::NumberExtensions::ToUnitString(damage),
                                 numberTemplate);
    engine::Slider* bar = healthBar.get();
    if (bar && !bar->gameObject().activeSelf()) bar->gameObject().SetActive(true);

    // Flat armour, and never less than 1: also a hit that armour nearly absorbs (2.5 against 2)
    // costs a whole point.
    const float loss = std::max(damage - armour, kMinimumLoss);
    characterHealth -= loss;
    SetBodyMaterial(kHitMaterial);
    if (bar && characterMaxHealth > 0) bar->SetValue(characterHealth / characterMaxHealth);

    if (characterHealth <= 0) {
        Die();
        return;
    }
    // Every hit schedules its own restore; an earlier one may end a later flash early.
    Invoke(&CharacterCombat::SetNormalMat, kFlashSeconds);
}

void CharacterCombat::SetNormalMat() {
    if (!dead) SetBodyMaterial(kNormalMaterial);
}

void CharacterCombat::Die() {
    SetBodyMaterial(kDeadMaterial);
    // Set before the hub runs: the failure sequence must never see a second death.
    dead = true;
    if (CharacterBehavior* hub = character_Behavior.get()) hub->Die();
}

void CharacterCombat::UpdateHealth(int passiveLevel) {
    const float k = static_cast<float>(passiveLevel) + StoredIncrementalLevel(IncrementalId::kHealth);
    characterHealth += kHealthPerLevel * k;
    characterMaxHealth = kBaseMaxHealth + kHealthPerLevel * k;
    if (engine::Slider* bar = healthBar.get()) bar->gameObject().SetActive(false);
}

void CharacterCombat::UpdateArmour() { armour = StoredIncrementalLevel(IncrementalId::kArmour); }

void CharacterCombat::SetBodyMaterial(int index) {
    engine::SkinnedMeshRenderer* body = playerMesh.get();
    if (!body || index < 0 || index >= static_cast<int>(characterMaterials.size())) return;
    body->SetMaterial(characterMaterials[static_cast<std::size_t>(index)]);
}

}  // namespace game
