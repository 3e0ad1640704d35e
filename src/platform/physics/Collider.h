#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsPose.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A volume in the scene's physics world. Solid colliders block bodies and are found by queries;
// triggers only report overlaps (OnTriggerEnter/OnTriggerExit) and are found by queries.
// A collider moves with the nearest Rigidbody on its object or above it; without one it is
// static and follows its Transform. It takes part in nothing while disabled or inactive.
// Reparenting a collider under a different rigidbody takes effect when it is next enabled.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    // Offset of the volume from the object's origin, in local units (scaled with the object).
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 localCenter);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // The body this collider moves with, or null (static, or not in a world yet).
    Rigidbody* attachedRigidbody() const { return attached_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The Bullet shape at unit size; made once, by the concrete collider's constructor through
    // MakeShapeNow (so that switching a collider on for the first time in play allocates
    // nothing), and again after MarkShapeChanged.
    virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
    void MakeShapeNow();
    // Sizes `shape` from the collider's dimensions and the absolute world scale.
    virtual void ApplyDimensions(btCollisionShape& shape, glm::vec3 absScale) const = 0;
    // A dimension changed: the world re-sizes the shape before its next step or query.
    void MarkDimensionsChanged();
    // The shape must be made anew (its kind changed, e.g. a capsule's axis).
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    enum class Placement { None, Pending, Standalone, InCompound };

    glm::vec3 center_{0, 0, 0};
    bool isTrigger_ = false;

    PhysicsWorld* world_ = nullptr;  // set while registered
    Rigidbody* attached_ = nullptr;
    Placement placement_ = Placement::None;
    std::size_t worldIndex_ = 0;
    std::uint32_t watchSlot_ = 0;     // the world's slot for this collider's Transform
    Collider* nextInSlot_ = nullptr;  // the next collider on the same Transform
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // used when standalone (static or trigger)
    PhysicsPose cachedPose_;                     // the Transform pose Bullet last saw
    bool poseValid_ = false;
    bool dimensionsDirty_ = true;
    // The trigger step that must look at this collider's pairs again: its shape moved, changed
    // or went in or out of Bullet since the last one (PhysicsWorld::MarkShifted).
    std::uint32_t shiftedForStep_ = 0;
    glm::vec3 relativePosition_{0, 0, 0};  // shape pose in the attached body's frame
    glm::quat relativeRotation_{1, 0, 0, 0};
};

}  // namespace engine
