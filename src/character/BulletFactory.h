#pragma once

#include <vector>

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

    // Registers the instance and fills the pool; a second factory removes itself.
    void Awake() override;

private:
    engine::GameObject* MakeCopy(int templateIndex);
};

}  // namespace game
