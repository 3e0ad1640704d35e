#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

// The look of an enemy by its level: which body (a direct child of the enemy object: 0, 1, 2 or 3,
// all inactive until chosen) and which of three colours. Sits beside the EnemyController.
//
//   level    1 2 3 4 5 6 7 8 9
//   body     0 0 1 1 1 2 2 2 3     floor(level / 3)
//   colour   0 1 2 0 1 2 0 1 2     (level - 1) mod 3
class EnemyType : public engine::Behaviour {
public:
    // At least three colour variants, indexed 0..2 (authored in the scene builder).
    std::vector<std::shared_ptr<engine::Material>> enemyMats;
    // The body shown since the last SetEnemyType.
    engine::Ref<engine::GameObject> currentObj;
    int level = 0;

    // Shows the body and colour of `enemyLevel` (table above). A template without that body, or
    // with too few colours, is logged and shows what it can.
    void SetEnemyType(int enemyLevel);
    // The colour of the last level set (nullptr when the template lacks it).
    std::shared_ptr<engine::Material> GetDefaultMaterial() const;
    // (level - 1) mod 3, in 0..2 for every level (also for level 0).
    int GetMaterialIndex() const;
    // Hides the body shown, so that the next SetEnemyType may pick another.
    void ResetEnemy();
};

}  // namespace game
