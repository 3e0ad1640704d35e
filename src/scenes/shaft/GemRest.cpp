/*
 * Watches a gem's body each frame, freezes it once it has been slow and low for long enough, and
 * thaws it when the gem is disabled.
 */
#include "scenes/shaft/GemRest.h"

#include <glm/glm.hpp>

#include "currencies/GemController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game::scenes {

engine::Rigidbody* GemRest::Body() {
    if (!body_) body_ = engine::Ref<engine::Rigidbody>(gameObject().GetComponent<engine::Rigidbody>());
    return body_.get();
}

void GemRest::Update() {
    engine::Rigidbody* body = Body();
    if (!body || body->isKinematic()) return;  // settled or flying: nothing to watch
    if (GemController::IsPulled(gameObject())) {
        body->SetIsKinematic(true);
        return;
    }
    const bool still = glm::length(body->velocity()) < restSpeed && transform().position().y < restHeight;
    // One fast or high frame restarts the count; at 60 frames a second the default 0.25 s takes
    // about 15 still frames in a row.
    still_ = still ? still_ + engine::Time::deltaTime() : 0.0f;
    if (still_ >= restSeconds) body->SetIsKinematic(true);
}

void GemRest::OnDisable() {
    still_ = 0;
    if (engine::Rigidbody* body = Body(); body && body->isKinematic()) body->SetIsKinematic(false);
}

}  // namespace game::scenes
