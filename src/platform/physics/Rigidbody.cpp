/*
 * Wraps one Bullet rigid body and its compound shape as a component that joins a PhysicsWorld when
 * enabled and leaves it when disabled. Setters keep the engine's own value and then push it into
 * Bullet; a change of mass, drag or kinematic state goes through ApplyMassProperties, which also
 * reapplies gravity and the frozen axes. Forces and velocities go straight to Bullet, while
 * MovePosition and MoveRotation just record a target for the next step. The Bullet body exists
 * from construction on, so values can be set before there is a world.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr glm::vec3 kDefaultGravity{0, -9.81f, 0};

// Inertia of a 0.5 m sphere per kilogram: the stand-in for a body without solid colliders.
constexpr float kBareInertiaPerKg = 0.4f * 0.25f;

// Gives 0 for a frozen axis and 1 for a free one, ready for component-wise multiplication:
// FreezePositionY alone yields (1, 0, 1).
btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f);
}
std::unique_ptr<btCompoundShape> NewCompound() {
    BulletMemory::Install();  // before Bullet's first block
    return std::make_unique<btCompoundShape>();
}
}  // namespace

// The body keeps a raw pointer to the compound. compound_ is declared before body_, so it is built
// first and destroyed last; keep that order.
Rigidbody::Rigidbody() : compound_(NewCompound()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(),
                                                  btVector3(1, 1, 1) * (kBareInertiaPerKg * mass_));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(1);                    // marks a rigidbody for PhysicsWorld::ColliderOfShape
    body_->setSleepingThresholds(0.1f, 0.1f);  // m/s, rad/s: Bullet's defaults stop slow slides
    // Room for a ragdoll part's or a pickup's colliders, so that their first switch-on in play
    // allocates nothing.
    solids_.reserve(4);
    triggers_.reserve(2);
    // Brings in the defaults that the construction info does not carry, such as the 0.05 angular
    // drag and the body's own gravity.
    ApplyMassProperties();
}

Rigidbody::~Rigidbody() {
    // Runs while body_ and compound_ are still alive, since members are destroyed after this
    // block.
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() { scene().GetSystem<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // Written as a negation so that NaN, which fails every comparison, is refused too. Bullet
    // reads a mass of 0 as an immovable body.
    if (!(kilograms > 0) || !std::isfinite(kilograms)) {
        Log::Warning("Rigidbody::SetMass: " + std::to_string(kilograms) + " kg is not a positive mass; '" +
                     (world_ ? name() : std::string("body")) + "' keeps " + std::to_string(mass_) + " kg.");
        return;
    }
    mass_ = kilograms;
    ApplyMassProperties();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (world_) world_->Replace(*this);  // pair filtering depends on it
    ApplyMassProperties();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    ApplyGravity();
    // Bullet does not integrate a sleeping body, so without this one that fell asleep in mid-air
    // would stay there.
    if (value) body_->activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyConstraintFactors();
    body_->activate(true);
}

void Rigidbody::SetDrag(float perSecond) {
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative values.
    drag_ = std::max(0.0f, perSecond);
    ApplyMassProperties();
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    ApplyMassProperties();
}

// Mass comes first because later calls build on it: the world inertia tensor is derived from the
// local one, and Bullet turns gravity into a force using the mass it holds at that moment.
void Rigidbody::ApplyMassProperties() {
    if (isKinematic_) {
        // Zero mass means zero inverse mass, so contacts and forces cannot move a kinematic body.
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia = btVector3(1, 1, 1) * (kBareInertiaPerKg * mass_);
        if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet ignores ordinary state changes while DISABLE_DEACTIVATION is set, so activate
        // alone would leave a formerly kinematic body unable to sleep.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    // Bullet's damping is a fraction lost per second; small drags read the same either way.
    body_->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
    body_->updateInertiaTensor();
    ApplyGravity();
    ApplyConstraintFactors();
}

void Rigidbody::ApplyGravity() {
    // Keeps Bullet from overwriting this body's gravity when it is added to a world or the world's
    // gravity changes.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const glm::vec3 g = useGravity_ ? (world_ ? world_->gravity() : kDefaultGravity) : glm::vec3(0);
    body_->setGravity(ToBt(g));
}

void Rigidbody::ApplyConstraintFactors() {
    using C = RigidbodyConstraints;
    const btVector3 linear = AxisFactors(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    const btVector3 angular = AxisFactors(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    stillStepSeconds_ = 0;
    // The factors act on later forces and impulses, not on velocity already present. With Y
    // frozen, (3, -2, 1) becomes (3, 0, 1) here.
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

bool Rigidbody::CanTakeForces() const { return !isKinematic_; }

glm::vec3 Rigidbody::velocity() const { return ToGlm(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(glm::vec3 metresPerSecond) {
    body_->setLinearVelocity(ToBt(metresPerSecond) * body_->getLinearFactor());
    stillStepSeconds_ = 0;
    // Setting zero leaves a sleeping body asleep.
    if (metresPerSecond != glm::vec3(0)) body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    body_->setAngularVelocity(ToBt(radiansPerSecond) * body_->getAngularFactor());
    stillStepSeconds_ = 0;
    if (radiansPerSecond != glm::vec3(0)) body_->activate(true);
}

glm::vec3 Rigidbody::position() const { return ToGlm(body_->getWorldTransform().getOrigin()); }

glm::quat Rigidbody::rotation() const { return ToGlm(body_->getWorldTransform().getRotation()); }

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!CanTakeForces()) return;
    const btVector3 f = ToBt(force);
    // For a 2 kg body and the vector (0, 4, 0), Force accelerates at 2 m/s² and Acceleration at 4
    // m/s² during the step, while Impulse adds 2 m/s and VelocityChange 4 m/s at once. Bullet
    // applies the linear factor itself except when a velocity is set directly, hence the
    // multiplication in the last case.
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!CanTakeForces()) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: I_world · a, with I from the local diagonal.
            const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
            const btVector3 invI = body_->getInvInertiaDiagLocal();
            btVector3 local = t * basis;  // into body axes
            // Dividing by the inverse inertia multiplies by the inertia: an inverse of 10 and 5
            // rad/s² give a torque of 0.5. An inverse of 0 stands for an axis that cannot turn and
            // gets no torque.
            for (int i = 0; i < 3; ++i) local[i] = invI[i] != 0 ? local[i] / invI[i] : 0;
            body_->applyTorque(basis * local);
            break;
        }
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    if (!CanTakeForces()) return;
    if (world_) world_->SyncTransforms();  // the body's pose as the Transform has it now
    const glm::vec3 at = position();
    const float distance = glm::length(at - centre);
    float falloff = 1;
    if (radius > 0) {
        if (distance > radius) return;
        // With force 10 and radius 5, a body 2 m away gets 10 × 0.6 = 6. Exactly at the radius the
        // push is 0, yet AddForce still wakes the body.
        falloff = 1 - distance / radius;
    }
    // Distance was measured from the true centre; just the direction uses the lowered one. A body
    // at (2, 0, 0), a centre at the origin and a modifier of 2 give (2, 2, 0), a push 45° upwards.
    glm::vec3 away = at - (centre - glm::vec3(0, upwardsModifier, 0));
    const float length = glm::length(away);
    away = length > 1e-6f ? away / length : glm::vec3(0, 1, 0);  // at the centre: straight up
    AddForce(away * (force * falloff), mode);
}

// Records the target without touching the body, so position() is unchanged until the step and a
// second call before it replaces the first.
void Rigidbody::MovePosition(glm::vec3 worldPosition) {
    hasMove_ = true;
    movePosition_ = worldPosition;
}

void Rigidbody::MoveRotation(glm::quat worldRotation) {
    hasTurn_ = true;
    moveRotation_ = glm::normalize(worldRotation);
}

void Rigidbody::Sleep() {
    // A kinematic body has to stay in DISABLE_DEACTIVATION, which the forced state below would
    // overwrite.
    if (isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!isKinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
