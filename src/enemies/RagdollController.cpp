/*
 * Switches a list of body parts between kinematic and free physics, and shoves them once when they
 * are freed. Ragdollonoff stops the Animator, then takes each part through SwitchPart and, when
 * freeing, PushPart. A part's place in the list decides both the collider looked up and the force
 * applied, so reordering the list changes both.
 */
#include "enemies/RagdollController.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace game {

namespace {
constexpr int kLastBoxPart = 1;
constexpr int kLastCapsulePart = 9;
// Must stay one above kLastCapsulePart: PartCollider finds spheres by falling past that bound,
// while PushPart tests this one.
constexpr int kFirstSpherePart = 10;

// The collider that part `index` carries by the fixed order of the parts.
engine::Collider* PartCollider(engine::GameObject& part, int index) {
    if (index <= kLastBoxPart) return part.GetComponent<engine::BoxCollider>();
    if (index <= kLastCapsulePart) return part.GetComponent<engine::CapsuleCollider>();
    return part.GetComponent<engine::SphereCollider>();
}
}  // namespace

void RagdollController::Ragdollonoff(bool control) {
    if (control)
        if (auto* animation = GetComponent<engine::Animator>()) animation->SetEnabled(false);
    for (int i = 0; i < static_cast<int>(ragdollgo.size()); ++i) {
        engine::GameObject* part = ragdollgo[i].get();
        // An empty slot is skipped but still counts, so later parts keep their index.
        if (!part) continue;
        SwitchPart(*part, i, control);
        // Comes after SwitchPart because a kinematic body does not respond to forces.
        if (control) PushPart(*part, i);
    }
}

void RagdollController::SwitchPart(engine::GameObject& part, int index, bool control) {
    if (auto* body = part.GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(!control);
        body->SetUseGravity(control);
        // Cleared in both directions, so constraints set beforehand are not restored by a later
        // call with false.
        body->SetConstraints(engine::RigidbodyConstraints::None);
    } else {
        engine::Log::Warning("Ragdoll part '" + part.name() + "' has no Rigidbody.");
    }
    if (engine::Collider* collider = PartCollider(part, index))
        collider->SetEnabled(control);
    else
        engine::Log::Warning("Ragdoll part '" + part.name() + "' lacks the collider its place in the order needs.");
}

void RagdollController::PushPart(engine::GameObject& part, int index) {
    auto* body = part.GetComponent<engine::Rigidbody>();
    if (!body) return;
    const glm::vec3 self = transform().position();
    if (index == 0) {
        // The centre lies one unit behind this object on z, so the blast drives the root towards
        // +z: at z = 4 it is centred at z = 3.
        body->AddExplosionForce(kRootPushForce, {self.x, self.y, self.z - 1}, kRootPushRadius);
    } else if (index >= kFirstSpherePart) {
        // The sign comes from this object's x, not the part's, so all sphere parts go the same
        // way: x = 2 gives +1000, x = -2 or exactly 0 gives -1000.
        body->AddForce({self.x > 0 ? kSidePushForce : -kSidePushForce, 0, 0});
        body->AddForce({0, 0, kForwardPushForce});
    }
}

}  // namespace game
