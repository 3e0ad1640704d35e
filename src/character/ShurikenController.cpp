#include "character/ShurikenController.h"

namespace game {
void ShurikenController::OnTriggerEnter(engine::Collider&) {}
}  // namespace game
