// The delayed switches of BehaviourExtensions and SceneObjectExtensions: each is a routine that
// waits real seconds on its owner and then flips the flag if the target still exists.
#include "helpers/BehaviourExtensions.h"
#include "helpers/RigidbodyExtensions.h"
#include "helpers/SceneObjectExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace Tavik::Helpers {

namespace {

engine::Routine EnableAfter(engine::Ref<engine::Behaviour> target, bool value, float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    if (target) target->SetEnabled(value);
}

engine::Routine ActivateAfter(engine::Ref<engine::GameObject> target, bool value, float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    if (target) target->SetActive(value);
}

engine::Routine KinematicAfter(engine::Ref<engine::Rigidbody> target, bool value, float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    if (target) target->SetIsKinematic(value);
}

}  // namespace

void BehaviourExtensions::SetEnabledDelayed(engine::Behaviour& c, bool value, engine::Component& owner, float delay) {
    owner.StartCoroutine(EnableAfter(engine::Ref<engine::Behaviour>(&c), value, delay));
}

void SceneObjectExtensions::SetActive(engine::GameObject& c, bool value, engine::Component& owner, float delay) {
    owner.StartCoroutine(ActivateAfter(engine::Ref<engine::GameObject>(&c), value, delay));
}

void RigidbodyExtensions::SetKinematic(engine::Rigidbody& c, bool value, engine::Component& owner, float delay) {
    owner.StartCoroutine(KinematicAfter(engine::Ref<engine::Rigidbody>(&c), value, delay));
}

}  // namespace Tavik::Helpers
