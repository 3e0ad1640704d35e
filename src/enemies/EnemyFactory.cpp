/*
 * Turns a pooled object into a ready enemy and gives it back later. Position comes with the pool
 * request, rotation is copied next, and SpawnEnemy runs last, so the enemy is set up when already
 * in place. The spawner reads a null result as "nothing placed".
 */
#include "enemies/EnemyFactory.h"

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace game {

engine::GameObject* EnemyFactory::CreateObject(ObjectPooler::ObjectType type, engine::GameObject& target,
                                               int /*objectType*/, int health, bool boss) {
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    if (!pooler) {
        engine::Log::Warning("No enemy pool in the scene; no enemy is placed.");
        return nullptr;
    }
    // The identity rotation is only a placeholder: the target's Euler angles replace it below,
    // before SpawnEnemy runs.
    engine::GameObject* placed = pooler->GetFromPool(type, target.transform().position(), glm::quat(1, 0, 0, 0));
    if (!placed) return nullptr;
    placed->transform().SetEulerAngles(target.transform().eulerAngles());
    if (auto* enemy = placed->GetComponent<EnemyController>())
        enemy->SpawnEnemy(health, boss);
    else
        engine::Log::Error("Pooled object '" + placed->name() + "' has no EnemyController.");
    return placed;
}

void EnemyFactory::ReturnObject(ObjectPooler::ObjectType type, engine::GameObject& obj) {
    if (ObjectPooler* pooler = ObjectPooler::Instance.get())
        pooler->ReturnToPool(type, &obj);
    else
        obj.SetActive(false);  // no pooler left: at least take the dead enemy out of play
}

}  // namespace game
