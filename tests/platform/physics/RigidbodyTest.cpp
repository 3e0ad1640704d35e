/*
 * Steps a small world and reads back poses and velocities to check how a Rigidbody answers to
 * gravity, forces, constraints, sleep and parenting. Most tests place a ball, run a frame or more
 * so that it is registered, apply one change, then step again and compare. StepPhysics serves
 * where the result depends on exactly one step of 0.02 s.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

class RigidbodyTest : public ::testing::Test, protected PhysicsTestScene {
protected:
    Rigidbody& Ball(const std::string& name, glm::vec3 position, float mass = 1) {
        SphereCollider& s = Sphere(name, position, 0.5f);
        Rigidbody& rb = s.gameObject().AddComponent<Rigidbody>();
        rb.SetMass(mass);
        return rb;
    }
};

TEST_F(RigidbodyTest, GravityDropsAFreeBodyAboutFiveMetresInOneSecond) {
    Rigidbody& rb = Ball("ball", {0, 100, 0});
    world.StepSeconds(1.0f);
    const float fallen = 100 - rb.transform().position().y;
    // The exact fall is 4.905 m. Updating velocity before position in 50 steps of 0.02 s would
    // give 9.81 × 0.02² × 1275 = 5.00 m, which the tolerance of 0.2 covers.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 1.0f, 0.2f);  // stepped integration runs a little ahead
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.2f);
}

TEST_F(RigidbodyTest, WithoutGravityOrWhenKinematicABodyStays) {
    Rigidbody& floating = Ball("floating", {0, 10, 0});
    floating.SetUseGravity(false);
    Rigidbody& held = Ball("held", {5, 10, 0});
    held.SetIsKinematic(true);
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10);
    EXPECT_FLOAT_EQ(held.transform().position().y, 10);
    held.AddForce({0, 1000, 0});  // ignored by a kinematic body
    world.Step(5);
    EXPECT_FLOAT_EQ(held.transform().position().y, 10);
}

TEST_F(RigidbodyTest, ABodyComesToRestOnAStaticFloor) {
    // One metre thick and centred at -0.5, so its top is at y = 0 and a ball of radius 0.5 rests
    // with its centre at 0.5.
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& rb = Ball("ball", {0, 3, 0});
    world.StepSeconds(3.0f);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0, 0.1f);
}

struct ForceCase {
    const char* label;
    ForceMode mode;
    float expectedVelocityX;  // after one 0.02 s step on a 2 kg body pushed with 10 along x
};

class ForceModeTest : public ::testing::TestWithParam<ForceCase>, protected PhysicsTestScene {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
    const ForceCase& c = GetParam();
    SphereCollider& s = Sphere("ball", {0, 0, 0});
    Rigidbody& rb = s.gameObject().AddComponent<Rigidbody>();
    rb.SetMass(2);
    rb.SetUseGravity(false);
    world.Step(2);  // registered and settled
    rb.AddForce({10, 0, 0}, c.mode);
    Time::SetFixedDeltaTime(0.02f);
    world.StepPhysics(0.02f);  // exactly one physics step
    EXPECT_NEAR(rb.velocity().x, c.expectedVelocityX, 1e-4f) << c.label;
    // No new force is added before this step. If the first one lingered, the Force case would read
    // 0.2 here instead of 0.1.
    world.StepPhysics(0.02f);
    EXPECT_NEAR(rb.velocity().x, c.expectedVelocityX, 1e-4f) << c.label << ": a force lasts one step only";
}

// With 10 along x, 2 kg and 0.02 s the results are 0.1, 0.2, 5 and 10. Force and Impulse divide by
// the mass, Force and Acceleration scale with the step; a mass of 1 would hide the first
// difference.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{"impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"velocity change", ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, TorqueInTheDefaultModeSpinsForOneStep) {
    Rigidbody& rb = Ball("ball", {0, 0, 0});
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0);
    world.Step(2);
    // A solid sphere of 1 kg and radius 0.5 has an inertia of 0.1, which gives 1 × 0.02 / 0.1 =
    // 0.2 rad/s; the bound of 0.05 accepts a rougher inertia too.
    rb.AddTorque({0, 1, 0});
    world.StepPhysics(0.02f);
    // Solid-sphere-like inertia from the collider's bounds: spin = torque × step ÷ inertia.
    EXPECT_GT(rb.angularVelocity().y, 0.05f);
    EXPECT_NEAR(rb.angularVelocity().x, 0, 1e-6f);
    const float spin = rb.angularVelocity().y;
    world.StepPhysics(0.02f);
    EXPECT_NEAR(rb.angularVelocity().y, spin, 1e-5f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithFallOffAndNothingOutsideItsRadius) {
    Rigidbody& nearBall = Ball("near", {1, 0, 0});
    Rigidbody& farBall = Ball("far", {0, 0, 3});
    Rigidbody& outside = Ball("outside", {-6, 0, 0});
    for (Rigidbody* rb : {&nearBall, &farBall, &outside}) rb->SetUseGravity(false);
    world.Step(2);
    // Distances are 1, 3 and 6 against a radius of 5: the first two end at 8 and 4 m/s, and the
    // third is beyond reach even at its nearest surface, 5.5 away.
    for (Rigidbody* rb : {&nearBall, &farBall, &outside}) rb->AddExplosionForce(500, {0, 0, 0}, 5);
    world.StepPhysics(0.02f);
    // Default mode: dv = 500 × (1 − d / 5) × 0.02 / 1 kg.
    EXPECT_NEAR(nearBall.velocity().x, 500 * 0.8f * 0.02f, 1e-3f);
    EXPECT_NEAR(farBall.velocity().z, 500 * 0.4f * 0.02f, 1e-3f);
    EXPECT_NEAR(glm::length(nearBall.velocity() - glm::vec3(nearBall.velocity().x, 0, 0)), 0, 1e-4f);
    EXPECT_EQ(outside.velocity(), glm::vec3(0));
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLifts) {
    Rigidbody& rb = Ball("ball", {2, 0, 0});
    rb.SetUseGravity(false);
    world.Step(1);
    // The lowered centre is (0, -2, 0), so the offset to the ball is (2, 2, 0). The fall-off
    // scales both axes alike, so x and y can be compared with each other.
    rb.AddExplosionForce(100, {0, 0, 0}, 10, 2);
    world.StepPhysics(0.02f);
    EXPECT_GT(rb.velocity().y, 0.1f);
    EXPECT_NEAR(rb.velocity().x, rb.velocity().y, 1e-3f);  // centre lowered 2 m, body 2 m away: 45°
}

TEST_F(RigidbodyTest, FrozenAxesHoldAndMoveOnceReleased) {
    Rigidbody& rb = Ball("ball", {0, 10, 0});
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    world.Step(2);
    rb.AddForce({100, 0, 0}, ForceMode::Impulse);
    rb.AddTorque({5, 5, 5}, ForceMode::Impulse);
    const glm::quat start = rb.transform().rotation();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rb.transform().position().y, 10);
    EXPECT_GT(rb.transform().position().x, 10);  // the free axis moved: 100 m/s for 0.5 s
    // q and -q are the same rotation, hence the absolute value; 1 means the body has not turned.
    EXPECT_NEAR(glm::abs(glm::dot(rb.transform().rotation(), start)), 1, 1e-6f);

    rb.SetConstraints(RigidbodyConstraints::None);
    rb.AddTorque({5, 5, 5}, ForceMode::Impulse);
    world.StepSeconds(0.5f);
    EXPECT_LT(rb.transform().position().y, 9);
    // The dot product is the cosine of half the angle between the two, so below 0.99 means a turn
    // of more than about 16°.
    EXPECT_LT(glm::abs(glm::dot(rb.transform().rotation(), start)), 0.99f);
}

TEST_F(RigidbodyTest, SettingVelocityOnAFrozenAxisLeavesItAtZero) {
    Rigidbody& rb = Ball("ball", {0, 0, 0});
    rb.SetConstraints(RigidbodyConstraints::FreezePositionX);
    rb.SetVelocity({3, 4, 0});
    // No step has run, so the frozen axis has to read zero straight after the set, without help
    // from the solver.
    EXPECT_EQ(rb.velocity(), glm::vec3(0, 4, 0));
}

// Moves its object in Update; a prober made after it queries in the same Update pass.
class Mover : public Behaviour {
public:
    void Update() override { transform().SetPosition({0, 0, static_cast<float>(Time::frameCount())}); }
};
class Prober : public Behaviour {
public:
    std::array<Collider*, 4> buffer{};
    // Tells an Update that never ran (-1) from a query that found nothing (0).
    int found = -1;
    glm::vec3 at{0, 0, 0};
    void Update() override {
        at = {0, 0, static_cast<float>(Time::frameCount())};
        found = Physics::OverlapSphereNonAlloc(at, 0.2f, buffer);
    }
};

// The enemy moves one metre per frame, and the query reaches 0.2 + 0.3 = 0.5 m from its centre. A
// body still seen at last frame's place would be missed.
TEST_F(RigidbodyTest, AKinematicBodyMovedInUpdateIsFoundInTheSameFrame) {
    SphereCollider& s = Sphere("enemy", {0, 0, -50}, 0.3f);
    s.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    s.gameObject().AddComponent<Mover>();
    Prober& prober = scene().CreateGameObject("prober").AddComponent<Prober>();
    for (int i = 0; i < 5; ++i) {
        world.Step(1);
        EXPECT_EQ(prober.found, 1) << "frame " << Time::frameCount();
    }
}

TEST_F(RigidbodyTest, MovePositionTakesEffectAtTheNextStep) {
    Rigidbody& rb = Ball("ball", {0, 0, 0});
    rb.SetIsKinematic(true);
    world.Step(1);
    rb.MovePosition({3, 0, 0});
    EXPECT_EQ(rb.transform().position(), glm::vec3(0, 0, 0));
    world.Step(2);
    EXPECT_EQ(rb.transform().position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(physics().OverlapSphere({3, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(RigidbodyTest, ASleepingBodyWaitsForAWakeUp) {
    Rigidbody& rb = Ball("ball", {0, 10, 0});
    world.Step(2);
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    const float y = rb.transform().position().y;
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rb.transform().position().y, y);
    rb.WakeUp();
    world.StepSeconds(0.5f);
    EXPECT_LT(rb.transform().position().y, y - 0.5f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneBodyThatWritesItsPoseBack) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& pickup = Object("pickup", {0, 2, 0});
    Rigidbody& rb = pickup.AddComponent<Rigidbody>();
    GameObject& model = scene().CreateGameObject("model", &pickup.transform());
    model.transform().SetLocalPosition({0, -0.5f, 0});  // the box hangs half a metre below the origin
    model.AddComponent<BoxCollider>(glm::vec3(0.4f));
    world.StepSeconds(2.0f);
    // The child box rests on the floor: its centre 0.2 m up, the body's origin 0.5 m above that.
    EXPECT_NEAR(model.transform().position().y, 0.2f, 0.05f);
    EXPECT_NEAR(pickup.transform().position().y, 0.7f, 0.05f);
    // The probe stays inside the box and clear of the floor 0.2 m below, so front() is the child's
    // collider; its body is the one on the parent.
    EXPECT_EQ(physics().OverlapSphere({0, 0.2f, 0}, 0.05f).front()->attachedRigidbody(), &rb);
}

TEST_F(RigidbodyTest, AReparentedDynamicBodyKeepsItsWorldPose) {
    GameObject& holder = Object("holder", {10, 0, 0});
    holder.transform().SetLocalScale({2, 2, 2});
    Rigidbody& rb = Ball("gem", {0, 5, 0});
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    world.Step(3);
    // Under a holder with scale 2, a world height of 5 is a local height of 2.5. Writing the world
    // pose back as if it were local would put the gem at y = 10.
    rb.transform().SetParent(&holder.transform(), true);
    const glm::vec3 before = rb.transform().position();
    world.Step(30);
    EXPECT_NEAR(rb.transform().position().x, before.x + 0.5f, 0.05f);  // 1 m/s for ~0.5 s
    EXPECT_NEAR(rb.transform().position().y, 5, 1e-3f);
}

TEST_F(RigidbodyTest, BadMassIsRefusedWithAWarning) {
    world.ExpectLog(engine::LogLevel::Warning, "is not a positive mass");
    Rigidbody& rb = Ball("ball", {0, 0, 0}, 3);
    rb.SetMass(-1);
    // A refused mass leaves the earlier 3 in place; it is not clamped.
    EXPECT_EQ(rb.mass(), 3);
    EXPECT_TRUE(world.log().Contains("SetMass", LogLevel::Warning));
}

}  // namespace
