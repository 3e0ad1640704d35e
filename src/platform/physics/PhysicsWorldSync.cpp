#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
// A compound child whose pose moved less than this (metres, or quaternion dot deficit) keeps
// its old pose: write-back rounding must not rebuild child bounds every step.
constexpr float kChildPositionSlack = 1e-5f;
constexpr float kChildRotationSlack = 1e-9f;

btTransform ShapeWorldTransform(const Collider& c, const PhysicsPose& p) {
    return ToBt(p.position + p.rotation * (p.scale * c.center()), p.rotation);
}
}  // namespace

void PhysicsWorld::SyncTransforms() {
    ProcessPending();
    if (!syncForced_ && Transform::changeCount() == syncedChanges_) return;  // nothing moved
    syncForced_ = false;
    syncedChanges_ = Transform::changeCount();
    // The poses are read from Transforms spread over the heap: fetch a few ahead, or each
    // check waits on memory.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (i + kAhead < bodies_.size()) __builtin_prefetch(bodies_[i + kAhead]->syncTransform_);
        SyncBody(*bodies_[i]);
    }
    for (std::size_t i = 0; i < colliderSync_.size(); ++i) {
        if (i + kAhead < colliderSync_.size()) __builtin_prefetch(colliderSync_[i + kAhead].transform);
        SyncSlot& slot = colliderSync_[i];
        const PhysicsPose pose = PhysicsPose::Of(*slot.transform);
        if (slot.valid && pose == slot.seen) continue;
        slot.seen = pose;
        slot.valid = true;
        SyncCollider(*colliders_[i]);
    }
}

void PhysicsWorld::ApplyPendingMoves() {
    for (Rigidbody* b : bodies_) {
        if (!b->hasMove_ && !b->hasTurn_) continue;
        Transform& t = b->transform();
        if (b->hasMove_) t.SetPosition(b->movePosition_);
        if (b->hasTurn_) t.SetRotation(b->moveRotation_);
        b->hasMove_ = b->hasTurn_ = false;
    }
}

bool PhysicsWorld::SyncBody(Rigidbody& b) {
    if (!b.inBullet_) return false;
    const PhysicsPose pose = PhysicsPose::Of(*b.syncTransform_);
    if (b.poseValid_ && pose.position == b.cachedPose_.position && pose.rotation == b.cachedPose_.rotation) return false;
    b.cachedPose_ = pose;
    b.poseValid_ = true;
    const btTransform t = ToBt(pose.position, pose.rotation);
    b.body_->setWorldTransform(t);
    if (!b.isKinematic_) {
        // Game code moved a dynamic body: a teleport that keeps its velocity.
        b.body_->setInterpolationWorldTransform(t);
        b.body_->activate(true);
    }
    // A kinematic body keeps its previous interpolation pose, so the step derives its velocity
    // from the move and pushes what it walks into.
    world_->updateSingleAabb(b.body_.get());
    return true;
}

void PhysicsWorld::SyncCollider(Collider& c) {
    using P = Collider::Placement;
    if (c.placement_ != P::Standalone && c.placement_ != P::InCompound) return;
    const PhysicsPose pose = PhysicsPose::Of(c.transform());
    const bool moved = !c.poseValid_ || !(pose == c.cachedPose_);
    const bool resized = c.dimensionsDirty_ || (c.poseValid_ && pose.scale != c.cachedPose_.scale);
    if (!moved && !resized) return;
    if (resized) ApplyDimensions(c, pose.scale);
    c.cachedPose_ = pose;
    c.poseValid_ = true;
    if (c.placement_ == P::Standalone) {
        c.object_->setWorldTransform(ShapeWorldTransform(c, pose));
        world_->updateSingleAabb(c.object_.get());
        return;
    }
    UpdateCompoundChild(c, resized);
}

void PhysicsWorld::UpdateCompoundChild(Collider& c, bool resized) {
    Rigidbody& b = *c.attached_;
    const PhysicsPose& pose = c.cachedPose_;
    const PhysicsPose bodyPose = PhysicsPose::Of(b.transform());
    const glm::quat inverse = glm::conjugate(bodyPose.rotation);
    const glm::vec3 relPosition = inverse * (pose.position + pose.rotation * (pose.scale * c.center_) - bodyPose.position);
    const glm::quat relRotation = inverse * pose.rotation;
    const bool shifted = glm::length(relPosition - c.relativePosition_) > kChildPositionSlack ||
                         1.0f - std::abs(glm::dot(relRotation, c.relativeRotation_)) > kChildRotationSlack;
    if (!shifted && !resized) return;
    c.relativePosition_ = relPosition;
    c.relativeRotation_ = relRotation;
    btCompoundShape& compound = *b.compound_;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (compound.getChildShape(i) != c.shape_.get()) continue;
        compound.updateChildTransform(i, ToBt(relPosition, relRotation), false);
        break;
    }
    compound.recalculateLocalAabb();
    if (resized) b.ApplyMassProperties();
    if (b.inBullet_) world_->updateSingleAabb(b.body_.get());
}

void PhysicsWorld::ApplyDimensions(Collider& c, glm::vec3 scale) {
    c.ApplyDimensions(*c.shape_, glm::abs(scale));
    c.dimensionsDirty_ = false;
}

void PhysicsWorld::WriteBackBodies() {
    // bodies_ runs parents before children, so a child's world pose is set after its parent's.
    for (Rigidbody* b : bodies_) {
        if (!b->inBullet_ || b->isKinematic_ || !b->body_->isActive()) continue;
        const btTransform& t = b->body_->getWorldTransform();
        Transform& transform = b->transform();
        transform.SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
        const PhysicsPose pose = PhysicsPose::Of(transform);
        b->cachedPose_.position = pose.position;
        b->cachedPose_.rotation = pose.rotation;
    }
}

}  // namespace engine
