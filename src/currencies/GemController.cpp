#include "currencies/GemController.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void GemController::StartMovement(engine::Transform& newTarget) {
    target = engine::Ref<engine::Transform>(&newTarget);
    movement = true;
}

void GemController::Update() {
    const engine::Transform* goal = target.get();
    if (!goal) return;
    engine::Transform& self = transform();
    self.SetPosition(engine::Mathf::MoveTowards(self.position(), goal->position(), kSpeed * engine::Time::deltaTime()));
}

}  // namespace game
