#pragma once

#include "enemies/IFactory.h"

namespace game {

// The factory over ObjectPooler::Instance. Holds no state; never creates objects outside the pool.
class EnemyFactory final : public IFactory {
public:
    // Takes an object from the pool at `target`'s position, gives it `target`'s rotation (as Euler
    // angles) and calls SpawnEnemy(health, boss) on its EnemyController. nullptr, with nothing
    // placed or set up, when there is no pooler or the pool has none left.
    engine::GameObject* CreateObject(ObjectPooler::ObjectType type, engine::GameObject& target, int objectType,
                                     int health, bool boss) override;
    void ReturnObject(ObjectPooler::ObjectType type, engine::GameObject& obj) override;
};

}  // namespace game
