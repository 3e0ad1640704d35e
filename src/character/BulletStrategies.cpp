#include "character/DiagonalAttackStrategyL.h"
#include "character/DiagonalAttackStrategyR.h"
#include "character/GrenadeAttackStrategy.h"
#include "character/NormalAttackStrategy.h"

namespace game {
void NormalAttackStrategy::Execute(engine::GameObject&, float, glm::vec3, engine::AnimationCurve&, engine::GameObject*, BulletControl&) {}
void DiagonalAttackStrategyL::Execute(engine::GameObject&, float, glm::vec3, engine::AnimationCurve&, engine::GameObject*, BulletControl&) {}
void DiagonalAttackStrategyR::Execute(engine::GameObject&, float, glm::vec3, engine::AnimationCurve&, engine::GameObject*, BulletControl&) {}
void GrenadeAttackStrategy::Execute(engine::GameObject&, float, glm::vec3, engine::AnimationCurve&, engine::GameObject*, BulletControl&) {}
void GrenadeAttackStrategy::Reset() { *this = GrenadeAttackStrategy{}; }
}  // namespace game
