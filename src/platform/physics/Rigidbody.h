#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/RigidbodyConstraints.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;
class Transform;

// A body moved by the physics world. Dynamic bodies (the default) fall, take forces and
// contacts, and write their pose to the Transform after every physics step; kinematic bodies
// follow their Transform and push dynamic ones. The solid colliders on this object and below it
// (up to the next Rigidbody) form its shape. The centre of mass is the object's origin.
// Units: metres, kilograms, seconds; angular values in radians.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Kilograms; values not above 0 are refused (logged).
    void SetMass(float kilograms);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    // Frozen axes lose their velocity at once and keep it at 0.
    void SetConstraints(RigidbodyConstraints constraints);
    // Linear and angular damping, 1/s (0 = none).
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);

    // m/s; frozen axes read and stay 0. A kinematic body reports how fast its Transform moved
    // during the last step.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 metresPerSecond);
    // rad/s about world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 radiansPerSecond);
    // The body's world pose as the physics world last stepped it.
    glm::vec3 position() const;
    glm::quat rotation() const;

    // Ignored by kinematic bodies. Force modes: see ForceMode.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `centre` with `force` × (1 − distance / radius); nothing beyond
    // `radius` (a radius of 0 or less reaches everywhere at full force). `upwardsModifier`
    // lowers the centre by that many metres for the direction only, so the push lifts.
    void AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Moves the body (and its Transform) to this world pose at the next physics step.
    void MovePosition(glm::vec3 worldPosition);
    void MoveRotation(glm::quat worldRotation);

    // A sleeping body does not move until woken by a force, a velocity, a contact or WakeUp.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplyMassProperties();
    void ApplyConstraintFactors();
    void ApplyGravity();
    bool CanTakeForces() const;

    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float drag_ = 0;
    float angularDrag_ = 0.05f;

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    std::uint32_t watchSlot_ = 0;    // the world's slot for this body's Transform
    bool inBullet_ = false;
    std::uint64_t registration_ = 0;  // when it joined its world: breaks ties in the world's body order
    bool pending_ = false;
    bool compoundDirty_ = true;
    std::vector<Collider*> solids_;    // in the compound, in child order
    std::vector<Collider*> triggers_;  // standalone trigger objects that ride on this body
    PhysicsPose cachedPose_;
    bool poseValid_ = false;
    // As Collider::shiftedForStep_, for the compound of solid parts.
    std::uint32_t shiftedForStep_ = 0;
    // A kinematic body that stood still through the last step of this many seconds holds the
    // velocities Bullet derives for standing still; 0 when they may be anything else.
    float stillStepSeconds_ = 0;
    bool hasMove_ = false;
    bool hasTurn_ = false;
    glm::vec3 movePosition_{0, 0, 0};
    glm::quat moveRotation_{1, 0, 0, 0};
};

}  // namespace engine
