#pragma once

#include <array>

#include "platform/core/Prefab.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {
class ObjectPooler;
}

namespace game::scenes {

// The enemies of the level scenes: the regular and the boss template, their death effects and
// the pools that lend them out.
//
// Template layout (what EnemyController and EnemyType expect): the root carries the enemy, its
// look selector, a kinematic body and a trigger box on the enemy layer; its children 0 to 3 are
// four low-poly bodies (inactive until chosen). Each body has an Animator ("isRunning",
// "attack", "die"; the attack ends with the event that resumes the walk), a "Model" with the
// skinned mesh, a front radar, and as its last child the effects: burning (child 0) and
// freezing (child 1).
class LevelEnemies {
public:
    static constexpr int kBossPoolSize = 2;  // one boss per wave; a spare while one dies

    // `boss` builds the larger, crowned variant; both carry all four bodies. The enemies look the
    // same in every shaft: their three colours are chosen to stand out against all three looks.
    static engine::Prefab EnemyTemplate(bool boss);
    // Death effect per colour index 0 to 2: a burst in that colour.
    static std::array<engine::Prefab, 3> DeathEffects();
    // Regular enemies the game's pool holds: the largest authored wave and spares.
    static int EnemyPoolSize();
    // The pooler under `parent` with `enemyPoolSize` regular enemies and `bossPoolSize` bosses.
    static ObjectPooler& BuildPools(engine::Scene& scene, engine::Transform& parent, int enemyPoolSize,
                                    int bossPoolSize);
};

}  // namespace game::scenes
