/*
 * Checks what switching a ragdoll on and off does to a body of twelve separate parts. Body builds
 * the character in the stiff state and lists its parts in ragdollgo; the tests call Ragdollonoff,
 * step the world and read the parts back. The throw shows up as velocity only after a physics
 * step, so the world must be stepped between the switch and the velocity checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/RagdollController.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// A character body of twelve parts in the ragdoll order: 0 and 1 boxes, 2..9 capsules, 10 and
// 11 spheres, 1.5 m apart; every part kinematic, gravity-free, constrained, its collider off, 1 kg.
struct Body {
    // Holds the scene in which all the objects below are created. The raw pointers own nothing and
    // are good only while this world lives.
    TestWorld world;
    GameObject* root = nullptr;
    Animator* animator = nullptr;
    game::RagdollController* ragdoll = nullptr;
    std::vector<Rigidbody*> parts;
    std::vector<Collider*> colliders;

    explicit Body(float x) {
        Scene& scene = world.scene();
        root = &scene.CreateGameObject("Character");
        root->transform().SetPosition({x, 0, 0});
        animator = &root->AddComponent<Animator>();
        ragdoll = &root->AddComponent<game::RagdollController>();
        // The three lists are filled in the same order, so one index names the same part in parts,
        // colliders and ragdollgo.
        for (int i = 0; i < 12; ++i) {
            GameObject& part = scene.CreateGameObject("Part" + std::to_string(i), &root->transform());
            part.transform().SetLocalPosition({0, 1 + 1.5f * i, 0});  // apart: no contacts between parts
            Collider* c = nullptr;
            if (i <= 1)
                c = &part.AddComponent<BoxCollider>(glm::vec3(0.2f));
            else if (i <= 9)
                c = &part.AddComponent<CapsuleCollider>();
            else
                c = &part.AddComponent<SphereCollider>();
            // The parts start as the opposite of what switching on must produce, so each check
            // after Ragdollonoff(true) proves a change.
            c->SetEnabled(false);
            auto& body = part.AddComponent<Rigidbody>();
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            body.SetConstraints(RigidbodyConstraints::FreezeAll);
            parts.push_back(&body);
            colliders.push_back(c);
            ragdoll->ragdollgo.push_back(&part);
        }
    }
};

struct ThrowCase {
    float characterX;
    float sideSign;  // where the sphere parts are thrown along x
};

class RagdollThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(RagdollThrow, SwitchingOnLoosensEveryPartAndThrowsTheSpheresSidewaysAndForward) {
    const ThrowCase c = GetParam();
    Body b(c.characterX);
    b.ragdoll->Ragdollonoff(true);
    EXPECT_FALSE(b.animator->enabled());
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
        EXPECT_FALSE(b.parts[i]->isKinematic()) << i;
        EXPECT_TRUE(b.parts[i]->useGravity()) << i;
        EXPECT_EQ(b.parts[i]->constraints(), RigidbodyConstraints::None) << i;
        EXPECT_TRUE(b.colliders[i]->enabled()) << i;
    }
    b.world.Step(2);  // the first physics step of 0.02 s falls in the second 1/60 s frame
    // Forces act over one physics step on 1 kg: dv = F x step.
    const float step = Time::fixedDeltaTime();
    // With a step of 0.02 s, 1000 x 0.02 gives 20 m/s sideways and 5000 x 0.02 gives 100 m/s
    // forward. The 20% tolerance accepts 16 to 24 and 80 to 120.
    for (int i : {10, 11}) {
        const glm::vec3 v = b.parts[i]->velocity();
        EXPECT_NEAR(v.x, c.sideSign * 1000 * step, 0.2f * 1000 * step) << i;
        EXPECT_NEAR(v.z, 5000 * step, 0.2f * 5000 * step) << i;
    }
    EXPECT_GT(b.parts[0]->velocity().z, 1.0f) << "the root part is blown forward from 1 m behind";
    // Body adds no joints, so the push on the other parts is not passed on to these. Only x and z
    // are compared, since gravity now acts along y.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_NEAR(b.parts[i]->velocity().x, 0, 0.5f) << i;
        EXPECT_NEAR(b.parts[i]->velocity().z, 0, 0.5f) << i;
    }
}

// The middle case pins the boundary: a character at exactly x = 0 throws towards negative x, as
// one at -2 does.
INSTANTIATE_TEST_SUITE_P(CharacterSides, RagdollThrow,
                         ::testing::Values(ThrowCase{2, +1}, ThrowCase{0, -1}, ThrowCase{-2, -1}));

TEST(RagdollController, SwitchingOffStiffensThePartsAndLeavesTheAnimationOff) {
    Body b(1);
    b.ragdoll->Ragdollonoff(true);
    b.world.Step();
    // Switching off must undo the loosened state set above, after the world has run with it. The
    // constraints are not compared here.
    b.ragdoll->Ragdollonoff(false);
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
        EXPECT_TRUE(b.parts[i]->isKinematic()) << i;
        EXPECT_FALSE(b.parts[i]->useGravity()) << i;
        EXPECT_FALSE(b.colliders[i]->enabled()) << i;
    }
    EXPECT_FALSE(b.animator->enabled()) << "off does not re-enable the animation";
}

}  // namespace
