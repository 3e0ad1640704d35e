/*
 * Spawns copiesEach copies of each listed effect through the projectile pool and switches them off
 * together, leaving them ready for reuse.
 */
#include "scenes/shaft/EffectPrewarm.h"

#include <vector>

#include "character/BulletFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game::scenes {

void EffectPrewarm::Start() {
    BulletFactory* factory = BulletFactory::Instance.get();
    if (!factory) {
        engine::Log::Warning("EffectPrewarm: no projectile pool in the scene; effects will be made during play");
        return;
    }
    // Far below the shaft, out of every camera's view; switched off at once.
    const glm::vec3 away{0, -80, 0};
    std::vector<engine::GameObject*> made;
    made.reserve(effects.size() * static_cast<std::size_t>(copiesEach));
    for (const engine::Prefab& effect : effects)
        for (int i = 0; i < copiesEach; ++i)
            if (engine::GameObject* copy = factory->SpawnEffect(effect, away, effect.rotation())) made.push_back(copy);
    // Waits until all are made: a copy switched off inside the loop could be handed out again by
    // the next spawn, and three requested copies might end as one.
    for (engine::GameObject* copy : made) copy->SetActive(false);
}

}  // namespace game::scenes
