#include "character/BulletFactory.h"

namespace game {
engine::GameObject* BulletFactory::GetBullet(int) { return nullptr; }
void BulletFactory::ReturnBullet(engine::GameObject&) {}
void BulletFactory::Awake() {}
engine::GameObject* BulletFactory::MakeCopy(int) { return nullptr; }
}  // namespace game
