/*
 * Shows one of the enemy's child bodies in a colour, both derived from the enemy level.
 * SetEnemyType activates the body and remembers it in currentObj, which ResetEnemy later uses to
 * hide it. Call ResetEnemy before choosing another level, because SetEnemyType does not hide the
 * body shown before.
 */
#include "enemies/EnemyType.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace game {

namespace {
constexpr int kColours = 3;
}

int EnemyType::GetMaterialIndex() const {
    // Non-negative even for level 0 (never set), which C++'s % would make -1.
    return ((level - 1) % kColours + kColours) % kColours;
}

std::shared_ptr<engine::Material> EnemyType::GetDefaultMaterial() const {
    const int index = GetMaterialIndex();
    return index < static_cast<int>(enemyMats.size()) ? enemyMats[index] : nullptr;
}

void EnemyType::SetEnemyType(int enemyLevel) {
    level = enemyLevel;
    // Level 4 gives child 1 and, through GetMaterialIndex, colour (4 - 1) % 3 = 0.
    const int body = enemyLevel / 3;  // levels are positive: integer division is the floor
    engine::Transform& self = transform();
    if (body < 0 || body >= self.childCount()) {
        engine::Log::Error("Enemy '" + gameObject().name() + "' has no body " + std::to_string(body) +
                           " for enemy level " + std::to_string(enemyLevel) + ".");
        // Forgetting the former body means a later ResetEnemy does nothing after a failed choice.
        currentObj.Reset();
        return;
    }
    engine::GameObject& chosen = self.GetChild(body)->gameObject();
    currentObj = &chosen;
    chosen.SetActive(true);
    auto material = GetDefaultMaterial();
    if (!material) {
        engine::Log::Error("Enemy '" + gameObject().name() + "' lacks colour " + std::to_string(GetMaterialIndex()) +
                           ".");
        // The body is already active here and stays visible with the material it had.
        return;
    }
    if (auto* mesh = chosen.GetComponentInChildren<engine::SkinnedMeshRenderer>(true)) mesh->SetMaterial(material);
}

void EnemyType::ResetEnemy() {
    if (engine::GameObject* shown = currentObj.get()) shown->SetActive(false);
}

}  // namespace game
