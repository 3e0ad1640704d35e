/*
 * Draws a gem to a target transform frame by frame. Pull reuses or adds the gem's component,
 * enables it and sets the target; Update then takes one step at a time until Stop disables the
 * component and clears the target.
 */
#include "currencies/GemController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

GemController& GemController::Pull(engine::GameObject& gem, engine::Transform& target) {
    GemController* pull = gem.GetComponent<GemController>();
    // A component already marked destroyed counts as absent, so a new one is added.
    if (!pull || pull->isDestroyed()) pull = &gem.AddComponent<GemController>();
    pull->SetEnabled(true);
    pull->StartMovement(target);
    return *pull;
}

void GemController::Stop(engine::GameObject& gem) {
    if (GemController* pull = gem.GetComponent<GemController>()) {
        pull->SetEnabled(false);
        pull->movement = false;
        pull->target.Reset();
    }
}

bool GemController::IsPulled(const engine::GameObject& gem) {
    const GemController* pull = gem.GetComponent<GemController>();
    return pull && !pull->isDestroyed() && pull->enabled();
}

void GemController::StartMovement(engine::Transform& newTarget) {
    target = engine::Ref<engine::Transform>(&newTarget);
    movement = true;
}

void GemController::Update() {
    const engine::Transform* goal = target.get();
    if (!goal) return;
    engine::Transform& self = transform();
    // With a 0.02 s frame the step is 20 × 0.02 = 0.4 m, so a gem 0.3 m away lands on the target.
    self.SetPosition(engine::Mathf::MoveTowards(self.position(), goal->position(), kSpeed * engine::Time::deltaTime()));
}

}  // namespace game
