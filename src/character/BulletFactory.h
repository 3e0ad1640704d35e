#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The scene's projectile pool: `initialPoolSize` copies of every template, made at scene start
// under the factory's object and lent out by activating them. A template's list grows only when
// all its copies are in flight; nothing is ever destroyed.
class BulletFactory : public engine::Behaviour {
public:
    // The one pool of the scene; null when there is none (reads null once it is destroyed).
    static inline engine::Ref<BulletFactory> Instance;

    std::vector<engine::Prefab> bulletTemplates;  // list index = template index
    int initialPoolSize = 10;
    // Per template, every copy made, in creation order.
    std::vector<std::vector<engine::Ref<engine::GameObject>>> bulletPool;

    // An inactive copy of template `bulletType`, activated; a new copy when all are in flight.
    // An index outside the templates logs "Invalid bullet type!" and returns null.
    engine::GameObject* GetBullet(int bulletType);
    // Deactivates `bullet` (it is free again).
    void ReturnBullet(engine::GameObject& bullet);

    // A one-shot effect (muzzle flash, explosion, hit) at `position` and `rotation`, taken from
    // a pool kept per effect template name: a copy is lent again kEffectSeconds after its last
    // use, reset to its template's scale and restarted. Effects copied every shot would
    // otherwise allocate in every frame of a fight. Pooled copies never destroy themselves (a
    // particle system's Destroy stop action becomes Disable). Templates are told apart by name;
    // an unnamed one is copied fresh (with one warning). Returns null for an empty template.
    engine::GameObject* SpawnEffect(const engine::Prefab& effect, glm::vec3 position, glm::quat rotation);

    static constexpr float kEffectSeconds = 1.0f;  // game time an effect copy stays busy
    static constexpr int kReservedEffectKinds = 16;

    // Registers the instance and fills the pool; a second factory removes itself.
    void Awake() override;

private:
    struct EffectCopy {
        engine::Ref<engine::GameObject> object;
        float busyUntil = 0;  // game time, seconds
    };
    struct EffectPool {
        std::string name;  // the template's name identifies the pool
        std::vector<EffectCopy> copies;
    };

    engine::GameObject* MakeCopy(int templateIndex);
    EffectPool& EffectPoolFor(const engine::Prefab& effect);

    // Copies are left to the scene when it unloads (the pool only holds weak references).
    std::vector<EffectPool> effectPools_;
    bool warnedUnnamedEffect_ = false;
};

}  // namespace game
