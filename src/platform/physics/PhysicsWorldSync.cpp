#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ProxyFilter.h"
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
    if (layersSeen_ != GameObject::layerChangeCount()) RefreshLayerFilters();
    // Index loop over a list that cannot grow here: syncing reads Transforms, never sets them.
    for (std::size_t i = 0; i < movedSlots_.size(); ++i) {
        WatchSlot& slot = slots_[movedSlots_[i]];
        slot.listed = false;
        if (!slot.transform) continue;  // freed after it was listed
        if (slot.body) SyncBody(*slot.body);
        for (Collider* c = slot.firstCollider; c; c = c->nextInSlot_) SyncCollider(*c);
    }
    movedSlots_.clear();
}

// ----- watched Transforms -----

void PhysicsWorld::OnWatchedTransformChanged(Transform& /*transform*/, std::uint32_t cookie) { ListMoved(cookie); }

void PhysicsWorld::ListMoved(std::uint32_t slot) {
    WatchSlot& s = slots_[slot];
    if (s.listed) return;
    s.listed = true;
    movedSlots_.push_back(slot);  // within the capacity reserved for every slot
}

// The slot of a Transform, made on its first collider or body. A new slot is listed, so the
// next sync looks at what registered on it.
std::uint32_t PhysicsWorld::Watch(Transform& transform) {
    if (transform.watcher() == this) {  // its cookie is its slot
        const std::uint32_t index = transform.watchCookie();
        ++slots_[index].users;
        ListMoved(index);
        return index;
    }
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        if (movedSlots_.capacity() < slots_.size()) movedSlots_.reserve(slots_.capacity());
    }
    WatchSlot& slot = slots_[index];
    const bool listed = slot.listed;  // a freed slot may still be on the list: keep it there once
    slot = WatchSlot{};
    slot.transform = &transform;
    slot.users = 1;
    slot.listed = listed;
    transform.SetWatcher(this, index);
    ListMoved(index);
    return index;
}

void PhysicsWorld::Unwatch(std::uint32_t index) {
    WatchSlot& slot = slots_[index];
    if (--slot.users > 0) return;
    if (slot.transform->watcher() == this) slot.transform->SetWatcher(nullptr);
    slot.transform = nullptr;
    slot.body = nullptr;
    slot.firstCollider = nullptr;
    freeSlots_.push_back(index);
}

void PhysicsWorld::AddToSlot(Collider& c) {
    c.watchSlot_ = Watch(c.transform());
    WatchSlot& slot = slots_[c.watchSlot_];
    c.nextInSlot_ = slot.firstCollider;
    slot.firstCollider = &c;
}

void PhysicsWorld::RemoveFromSlot(Collider& c) {
    WatchSlot& slot = slots_[c.watchSlot_];
    for (Collider** link = &slot.firstCollider; *link; link = &(*link)->nextInSlot_) {
        if (*link != &c) continue;
        *link = c.nextInSlot_;
        break;
    }
    c.nextInSlot_ = nullptr;
    Unwatch(c.watchSlot_);
}

// A layer changed somewhere: the broadphase filter of every standalone collider is rewritten
// (a body's compound passes every layer; its parts are judged one by one).
void PhysicsWorld::RefreshLayerFilters() {
    layersSeen_ = GameObject::layerChangeCount();
    for (Collider* c : colliders_) {
        if (c->placement_ != Collider::Placement::Standalone) continue;
        if (btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle())
            proxy->m_collisionFilterGroup = proxy_filter::GroupOfLayer(c->gameObject().layer());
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
    const PhysicsPose pose = PhysicsPose::Of(b.transform());
    if (b.poseValid_ && pose.position == b.cachedPose_.position && pose.rotation == b.cachedPose_.rotation)
        return false;
    b.cachedPose_ = pose;
    b.poseValid_ = true;
    MarkShifted(b);
    const btTransform t = ToBt(pose.position, pose.rotation);
    b.body_->setWorldTransform(t);
    if (!b.isKinematic_) {
        // Game code moved a dynamic body: a teleport that keeps its velocity.
        b.body_->setInterpolationWorldTransform(t);
        b.body_->activate(true);
    }
    // A kinematic body keeps its previous interpolation pose, so the step derives its velocity
    // from the move and pushes what it walks into. A body without solid parts has no bounds.
    if (b.body_->getBroadphaseHandle()) world_->updateSingleAabb(b.body_.get());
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
    MarkShifted(c);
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
    const glm::vec3 relPosition =
        inverse * (pose.position + pose.rotation * (pose.scale * c.center_) - bodyPose.position);
    const glm::quat relRotation = inverse * pose.rotation;
    const bool shifted = glm::length(relPosition - c.relativePosition_) > kChildPositionSlack ||
                         1.0f - std::abs(glm::dot(relRotation, c.relativeRotation_)) > kChildRotationSlack;
    if (!shifted && !resized) return;
    MarkShifted(b);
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
    if (b.inBullet_ && b.body_->getBroadphaseHandle()) world_->updateSingleAabb(b.body_.get());
}

void PhysicsWorld::ApplyDimensions(Collider& c, glm::vec3 scale) {
    c.ApplyDimensions(*c.shape_, glm::abs(scale));
    c.dimensionsDirty_ = false;
}

void PhysicsWorld::WriteBackBodies() {
    // bodies_ runs parents before children, so a child's world pose is set after its parent's.
    for (Rigidbody* b : bodies_) {
        if (!b->inBullet_ || b->isKinematic_ || !b->body_->isActive()) continue;
        MarkShifted(*b);  // the step moved it (or may have: an awake body is never still for long)
        const btTransform& t = b->body_->getWorldTransform();
        Transform& transform = b->transform();
        transform.SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
        const PhysicsPose pose = PhysicsPose::Of(transform);
        b->cachedPose_.position = pose.position;
        b->cachedPose_.rotation = pose.rotation;
    }
}

}  // namespace engine
