#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kPickupLayer = 9;

class PhysicsSyncTest : public ::testing::Test, protected PhysicsTestScene {
protected:
    int CountAt(glm::vec3 centre, float radius, LayerMask mask = LayerMask::kAllLayers) {
        return physics().OverlapSphereNonAlloc(centre, radius, buffer, mask);
    }
    bool Finds(glm::vec3 centre, float radius, const Collider& wanted, LayerMask mask = LayerMask::kAllLayers) {
        const int n = physics().OverlapSphereNonAlloc(centre, radius, buffer, mask);
        for (int i = 0; i < n; ++i)
            if (buffer[static_cast<std::size_t>(i)] == &wanted) return true;
        return false;
    }
    std::array<Collider*, 16> buffer{};
};

// A crowd where one walker moves and then looks: each query sees exactly the moves made before
// it, however many bodies stand still around it.
TEST_F(PhysicsSyncTest, AQueryAfterAMoveSeesTheMovedBodyAndOnlyItHasMoved) {
    std::vector<BoxCollider*> crowd;
    for (int i = 0; i < 20; ++i) {
        BoxCollider& box =
            Box("w" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0}, {0.6f, 1, 0.6f}, kEnemyLayer, true);
        box.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
        crowd.push_back(&box);
    }
    world.Step(2);
    for (int i = 0; i < 20; ++i) {
        BoxCollider& walker = *crowd[static_cast<std::size_t>(i)];
        const glm::vec3 to{static_cast<float>(i) * 3, 0, 10};
        walker.transform().SetPosition(to);
        EXPECT_TRUE(Finds(to, 0.2f, walker)) << walker.name();
        EXPECT_EQ(CountAt({static_cast<float>(i) * 3, 0, 0}, 0.2f), 0)
            << walker.name() << " is still seen where it was";
        if (i + 1 < 20) {
            EXPECT_EQ(CountAt({static_cast<float>(i + 1) * 3, 0, 0}, 0.2f), 1) << "the next one has not moved";
        }
    }
}

// A collider on a child follows its parent's move, whether the child rides on the parent's body
// or is static under a plain parent, and however deep it sits.
TEST_F(PhysicsSyncTest, AChildMovesWithItsParent) {
    GameObject& carrier = Object("carrier", {0, 0, 0});
    carrier.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& arm = scene().CreateGameObject("arm", &carrier.transform());
    arm.transform().SetLocalPosition({1, 0, 0});
    SphereCollider& fist = scene().CreateGameObject("fist", &arm.transform()).AddComponent<SphereCollider>(0.2f);
    fist.transform().SetLocalPosition({1, 0, 0});

    GameObject& shelf = Object("shelf", {0, 0, -10});  // no physics of its own
    SphereCollider& cup = scene().CreateGameObject("cup", &shelf.transform()).AddComponent<SphereCollider>(0.2f);
    cup.SetIsTrigger(true);
    cup.transform().SetLocalPosition({0, 1, 0});
    world.Step(1);
    ASSERT_TRUE(Finds({2, 0, 0}, 0.1f, fist));
    ASSERT_TRUE(Finds({0, 1, -10}, 0.1f, cup));

    carrier.transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(Finds({2, 0, 5}, 0.1f, fist));
    EXPECT_FALSE(Finds({2, 0, 0}, 0.1f, fist));
    carrier.transform().SetEulerAngles({0, 90, 0});  // turning the root swings the fist to -z
    EXPECT_TRUE(Finds({0, 0, 3}, 0.1f, fist));
    arm.transform().SetLocalPosition({0, 0, 0});  // a middle link moves only what is below it
    EXPECT_TRUE(Finds({0, 0, 4}, 0.1f, fist));

    shelf.transform().SetPosition({4, 0, -10});
    EXPECT_TRUE(Finds({4, 1, -10}, 0.1f, cup));
    shelf.transform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Finds({4, 2, -10}, 0.1f, cup));
}

// Reparenting hands the watch over: after the move to a new parent, the new parent's moves carry
// the collider and the old parent's do not.
TEST_F(PhysicsSyncTest, AReparentedColliderFollowsItsNewParentOnly) {
    GameObject& oldParent = Object("old", {0, 0, 0});
    GameObject& newParent = Object("new", {10, 0, 0});
    SphereCollider& ball = scene().CreateGameObject("ball", &oldParent.transform()).AddComponent<SphereCollider>(0.3f);
    world.Step(1);
    ball.transform().SetParent(&newParent.transform(), true);  // stays at the origin
    EXPECT_TRUE(Finds({0, 0, 0}, 0.1f, ball));
    oldParent.transform().SetPosition({0, 0, -20});
    EXPECT_TRUE(Finds({0, 0, 0}, 0.1f, ball));
    newParent.transform().SetPosition({10, 0, 7});
    EXPECT_TRUE(Finds({0, 0, 7}, 0.1f, ball));
    // Leaving the world stops the watch: the collider is no longer found wherever it goes.
    ball.SetEnabled(false);
    newParent.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(CountAt({0, 0, 0}, 1.0f), 0);
    ball.SetEnabled(true);
    EXPECT_TRUE(Finds({0, 0, 0}, 0.1f, ball));
}

// A kinematic body moved in Update pushes the dynamic one it walks into, and its trigger reports
// the overlap: moves that only the Transform knows of still reach the step.
TEST_F(PhysicsSyncTest, AKinematicBodyMovedByItsTransformReachesTheStep) {
    GameObject& pusher = Object("pusher", {-3, 0, 0});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
    GameObject& crate = Object("crate", {0, 0, 0});
    Rigidbody& crateBody = crate.AddComponent<Rigidbody>();
    crateBody.SetUseGravity(false);
    crate.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
    world.Step(2);
    for (int i = 0; i < 60; ++i) {
        pusher.transform().SetPosition({-3 + i * 0.05f, 0, 0});
        world.Step(1);
    }
    EXPECT_GT(crate.transform().position().x, 0.2f) << "the kinematic body pushed the crate";
}

// Layers live in Bullet's filter as well: a layer changed after registration is what queries
// see at once, for standalone colliders and for the parts of a body.
TEST_F(PhysicsSyncTest, ALayerChangedAfterRegistrationIsWhatQueriesSee) {
    SphereCollider& gem = Sphere("gem", {0, 0, 0}, 0.5f, kPickupLayer, true);
    SphereCollider& enemy = Sphere("enemy", {3, 0, 0}, 0.5f, kEnemyLayer);
    enemy.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    world.Step(1);
    ASSERT_TRUE(Finds({0, 0, 0}, 0.1f, gem, 1 << kPickupLayer));
    ASSERT_TRUE(Finds({3, 0, 0}, 0.1f, enemy, 1 << kEnemyLayer));

    gem.gameObject().SetLayer(kEnemyLayer);
    enemy.gameObject().SetLayer(kPickupLayer);
    EXPECT_FALSE(Finds({0, 0, 0}, 0.1f, gem, 1 << kPickupLayer));
    EXPECT_TRUE(Finds({0, 0, 0}, 0.1f, gem, 1 << kEnemyLayer));
    EXPECT_FALSE(Finds({3, 0, 0}, 0.1f, enemy, 1 << kEnemyLayer));
    EXPECT_TRUE(Finds({3, 0, 0}, 0.1f, enemy, 1 << kPickupLayer));
    RaycastHit hit;
    EXPECT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1 << kEnemyLayer));
    EXPECT_EQ(hit.collider, &gem);
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1 << kEnemyLayer, QueryTriggerInteraction::Ignore));
}

// The same scene built twice gives the same query results in the same order: replays and
// tests may rely on the order, though it follows no rule a caller should assume.
TEST(PhysicsQueryOrderTest, TheSameSceneGivesTheSameResultsInTheSameOrder) {
    auto run = [] {
        PhysicsTestScene s;
        for (int i = 0; i < 12; ++i) {
            BoxCollider& box = s.Box("b" + std::to_string(i), {static_cast<float>(i % 4), 0, static_cast<float>(i / 4)},
                                     {0.5f, 0.5f, 0.5f}, kEnemyLayer, i % 2 == 0);
            if (i % 3 == 0) box.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
        }
        s.world.Step(2);
        s.scene().Find("b5")->transform().SetPosition({1.5f, 0, 1});
        std::array<Collider*, 8> found{};
        const int n = s.physics().OverlapSphereNonAlloc({1.5f, 0, 1}, 1.6f, found, 1 << kEnemyLayer);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back(found[static_cast<std::size_t>(i)]->name());
        return names;
    };
    const std::vector<std::string> first = run();
    EXPECT_EQ(first.size(), 8u) << "the buffer fills";
    EXPECT_EQ(run(), first);
}

}  // namespace

// Bodies are synced and written back parents first and, at one depth, in the order they
// registered, whatever the standard library's sort does with equal keys: Bullet's pair order,
// and with it the contact solve, follows this order, and the same seed must play the same in
// every build.
TEST_F(PhysicsSyncTest, BodiesAtOneDepthKeepTheOrderTheyRegisteredIn) {
    std::vector<Rigidbody*> parents, children;
    for (int i = 0; i < 40; ++i) {
        GameObject& parent = Object("p" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0});
        parent.AddComponent<BoxCollider>(glm::vec3(1));
        parents.push_back(&parent.AddComponent<Rigidbody>());
        if (i % 3 == 0) {
            GameObject& child = Object("c" + std::to_string(i), {static_cast<float>(i) * 3, 2, 0});
            child.transform().SetParent(&parent.transform(), true);
            child.AddComponent<BoxCollider>(glm::vec3(0.5f));
            children.push_back(&child.AddComponent<Rigidbody>());
        }
    }
    world.Step(2);
    physics().SyncTransforms();
    std::vector<Rigidbody*> expected = parents;
    expected.insert(expected.end(), children.begin(), children.end());
    EXPECT_EQ(physics().bodies(), expected);
}
