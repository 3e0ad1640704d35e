#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/FloatMaths.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
std::unique_ptr<btCollisionObject> NewCollisionObject() {
    BulletMemory::Install();  // before Bullet's first block
    FloatMaths::Install();  // before Bullet's first sine
    return std::make_unique<btCollisionObject>();
}
}  // namespace

Collider::Collider() : object_(NewCollisionObject()) { object_->setUserPointer(this); }

Collider::~Collider() {
    // Normally OnDisable has unregistered already; this covers a collider dropped without it.
    if (world_) world_->Unregister(*this);
}

void Collider::SetCenter(glm::vec3 localCenter) {
    if (center_ == localCenter) return;
    center_ = localCenter;
    poseValid_ = false;  // the shape's pose moves even though the Transform did not
    if (world_) world_->Touch(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (world_) world_->Replace(*this);
}

void Collider::OnEnable() { scene().GetSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::MarkDimensionsChanged() {
    dimensionsDirty_ = true;  // picked up by the world's next sync
    if (world_) world_->Touch(*this);
}

void Collider::MakeShapeNow() {
    shape_ = MakeShape();
    shape_->setUserPointer(this);
    dimensionsDirty_ = true;
}

void Collider::MarkShapeChanged() {
    if (world_) world_->Replace(*this);  // takes the old shape out of Bullet first
    shape_.reset();
    dimensionsDirty_ = true;
}

}  // namespace engine
