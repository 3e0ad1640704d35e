/*
 * Checks overlap and ray queries against a small physics scene: what is found, on which layers, at
 * which point, and how triggers, disabled parts and bad input are treated. Tests place boxes,
 * spheres and capsules with the scene helpers and query straight away, mostly without stepping the
 * world, so queries have to see the current state of the objects. Some calls go through the
 * scene's own physics and some through the static Physics functions, which must give the same
 * view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kWallLayer = 9;

// Sorted, so that the tests compare what was found and do not depend on the order in which a query
// reports it.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->name());
    std::sort(names.begin(), names.end());
    return names;
}

class PhysicsQueryTest : public ::testing::Test, protected PhysicsTestScene {};

TEST_F(PhysicsQueryTest, OverlapSphereFindsWhatTouchesItOnTheMaskOnly) {
    Box("near-enemy", {1.2f, 0, 0}, {1, 1, 1}, kEnemyLayer);  // face at x = 0.7
    Sphere("far-enemy", {3, 0, 0}, 0.5f, kEnemyLayer);        // surface at x = 2.5
    Box("wall", {0, 0, 1}, {1, 1, 1}, kWallLayer);
    CapsuleCollider& capsule =
        Object("capsule-enemy", {0, 2.2f, 0}, kEnemyLayer).AddComponent<CapsuleCollider>(0.5f, 2.0f);
    (void)capsule;  // along y: bottom cap reaches y = 1.2

    // The radius grows past one surface at a time: 1.0 reaches only the box face at 0.7, 1.3 also
    // the capsule at 1.2, and 2.6 the sphere at 2.5. The wall starts at z = 0.5, well inside, and
    // stays out until its layer joins the mask.
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 1.0f, 1 << kEnemyLayer)),
              (std::vector<std::string>{"near-enemy"}));
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 1.3f, 1 << kEnemyLayer)),
              (std::vector<std::string>{"capsule-enemy", "near-enemy"}));
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 2.6f, (1 << kEnemyLayer) | (1 << kWallLayer))),
              (std::vector<std::string>{"capsule-enemy", "far-enemy", "near-enemy", "wall"}));
    // 0.4 ends short of the nearest enemy face at 0.7.
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 0.4f, 1 << kEnemyLayer).empty());
    // The facade reaches the same world through the active scene.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << kWallLayer)), (std::vector<std::string>{"wall"}));
}

TEST_F(PhysicsQueryTest, NonAllocWritesAtMostTheBufferAndEachColliderOnce) {
    // Centres run from x = 0 to 0.8, so all five overlap the query sphere of radius 1.
    for (int i = 0; i < 5; ++i) Sphere("enemy" + std::to_string(i), {0.2f * i, 0, 0}, 0.5f, kEnemyLayer);
    // A body of two parts is two colliders, each reported once.
    GameObject& body = Object("body", {0, 0, 0.5f}, kEnemyLayer);
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    body.AddComponent<BoxCollider>();
    GameObject& part = scene().CreateGameObject("part", &body.transform());
    part.SetLayer(kEnemyLayer);
    part.AddComponent<SphereCollider>(0.3f);

    std::array<Collider*, 3> small{};
    // Seven colliders match, but the result is the number written, which the buffer caps at 3.
    EXPECT_EQ(physics().OverlapSphereNonAlloc({0, 0, 0}, 1, small, 1 << kEnemyLayer), 3);
    for (Collider* c : small) EXPECT_NE(c, nullptr);
    EXPECT_NE(small[0], small[1]);
    EXPECT_NE(small[1], small[2]);

    std::array<Collider*, 10> big{};
    const int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, big, 1 << kEnemyLayer);
    // Five spheres, the body's box and its part's sphere make 7. The set then shows that none of
    // them is listed twice.
    EXPECT_EQ(n, 7);
    std::vector<Collider*> found(big.begin(), big.begin() + n);
    EXPECT_EQ(std::set<Collider*>(found.begin(), found.end()).size(), 7u);
    EXPECT_EQ(physics().OverlapSphereNonAlloc({0, 0, 0}, 1, std::span<Collider*>{}, 1 << kEnemyLayer), 0);
}

TEST_F(PhysicsQueryTest, TriggersAreFoundUnlessIgnored) {
    // The last argument makes the box a trigger; a plain query finds it, and only the Ignore
    // option leaves it out.
    Box("zone", {0, 0, 0}, {2, 0.2f, 2}, 0, /*trigger=*/true);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 0.5f).size(), 1u);
    EXPECT_TRUE(
        physics().OverlapSphere({0, 0, 0}, 0.5f, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore).empty());
}

TEST_F(PhysicsQueryTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
    BoxCollider& disabled = Box("disabled", {0, 0, 0});
    BoxCollider& hidden = Box("hidden", {0.1f, 0, 0});
    // Two ways of going out of the world: one collider is switched off itself, the other through
    // its object. Both must come back when undone.
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1).empty());
    disabled.SetEnabled(true);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 1).size(), 2u);
}

TEST_F(PhysicsQueryTest, ObjectsMovedOrScaledByCodeAreFoundWhereTheyAreNow) {
    BoxCollider& box = Box("box", {10, 0, 0});
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1).empty());
    // No step lies between the move and the query, so the query has to take up the new pose by
    // itself. The near face is now at 1.2 - 0.5 = 0.7.
    box.transform().SetPosition({1.2f, 0, 0});
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 1).size(), 1u);
    box.transform().SetPosition({2, 0, 0});
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1).empty());
    box.transform().SetLocalScale({3, 1, 1});  // face now at x = 0.5
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 1).size(), 1u);
    // The centre offset of 2 is scaled by 3, so the box is centred at 2 + 6 = 8 and its near face
    // is at 6.5.
    box.SetCenter({2, 0, 0});  // scaled offset: 6 m further
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1).empty());
}

// One ray and its expected outcome. For a miss the target, point and normal are left empty, as the
// test returns before reading them.
struct RayCase {
    const char* label;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    int mask;
    bool hits;
    const char* target;
    glm::vec3 point;
    glm::vec3 normal;
};

class PhysicsRaycastTest : public ::testing::TestWithParam<RayCase>, protected PhysicsTestScene {};

// A 2 m box centred at (0, 0, 5) on the wall layer and a 1 m-radius sphere at (5, 0, 0) on the
// enemy layer.
TEST_P(PhysicsRaycastTest, ReportsTheNearestHitOnTheMask) {
    const RayCase& c = GetParam();
    Box("box", {0, 0, 5}, {2, 2, 2}, kWallLayer);
    Sphere("sphere", {5, 0, 0}, 1.0f, kEnemyLayer);
    RaycastHit hit;
    const bool hits = physics().Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
    ASSERT_EQ(hits, c.hits) << c.label;
    if (!hits) {
        // A miss must leave the collider null, so callers can tell it from the hit alone.
        EXPECT_EQ(hit.collider, nullptr);
        return;
    }
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->name(), c.target) << c.label;
    EXPECT_NEAR(glm::length(hit.point - c.point), 0, 2e-3f) << c.label;
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 2e-3f) << c.label;
    // Compared with the real distance between origin and point, so a direction that is not of unit
    // length must not stretch the result.
    EXPECT_NEAR(hit.distance, glm::length(c.point - c.origin), 2e-3f) << c.label;
    // These colliders have no rigidbody, so the hit carries the collider's own transform; with a
    // body it is the body's.
    EXPECT_EQ(hit.transform, &hit.collider->transform());
}

const int kBoth = (1 << kWallLayer) | (1 << kEnemyLayer);
// The box spans z = 4 to 6, so a reach of 3.9 misses it and 4.1 hits. The sphere's near surface is
// at x = 4. A zero direction counts as a miss, and an infinite reach is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRaycastTest,
    ::testing::Values(
        RayCase{"box front face", {0, 0, 0}, {0, 0, 1}, 100, kBoth, true, "box", {0, 0, 4}, {0, 0, -1}},
        RayCase{"box, unnormalised direction",
                {0.5f, 0.5f, 0},
                {0, 0, 7},
                100,
                kBoth,
                true,
                "box",
                {0.5f, 0.5f, 4},
                {0, 0, -1}},
        RayCase{"box side face", {-5, 0, 5}, {1, 0, 0}, 100, kBoth, true, "box", {-1, 0, 5}, {-1, 0, 0}},
        RayCase{"sphere", {0, 0, 0}, {1, 0, 0}, 100, kBoth, true, "sphere", {4, 0, 0}, {-1, 0, 0}},
        RayCase{"sphere at an angle", {5, 5, 0}, {0, -1, 0}, 100, kBoth, true, "sphere", {5, 1, 0}, {0, 1, 0}},
        RayCase{"short of the box", {0, 0, 0}, {0, 0, 1}, 3.9f, kBoth, false, "", {}, {}},
        RayCase{"just reaches the box", {0, 0, 0}, {0, 0, 1}, 4.1f, kBoth, true, "box", {0, 0, 4}, {0, 0, -1}},
        RayCase{"box masked out", {0, 0, 0}, {0, 0, 1}, 100, 1 << kEnemyLayer, false, "", {}, {}},
        RayCase{"nearer sphere masked out, box behind", {5, 0, -5}, {0, 0, 1}, 100, 1 << kWallLayer, false, "", {}, {}},
        RayCase{"away from everything", {0, 0, 0}, {0, 1, 0}, 100, kBoth, false, "", {}, {}},
        RayCase{"zero direction", {0, 0, 0}, {0, 0, 0}, 100, kBoth, false, "", {}, {}},
        RayCase{"unlimited reach", {0, 0, -500}, {0, 0, 1}, INFINITY, kBoth, true, "box", {0, 0, 4}, {0, 0, -1}}),
    [](const ::testing::TestParamInfo<RayCase>& info) {
        std::string name = info.param.label;
        // GoogleTest does not accept spaces or punctuation in parameter names. Labels must stay
        // different from each other after the replacement.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PhysicsQueryTest, RaycastReportsTheBodyOfAPartAndTheNearerOfTwo) {
    // Created first but further away, so the nearer part has to win by distance and not by order
    // of creation.
    Box("far", {0, 0, 10});
    GameObject& body = Object("body", {0, 0, 5});
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    GameObject& part = scene().CreateGameObject("part", &body.transform());
    // The part sits at z = 5 - 1 = 4, which puts its near face at 3.5, the distance expected
    // below.
    part.transform().SetLocalPosition({0, 0, -1});
    part.AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.collider->name(), "part");
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.transform, &body.transform());
    EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
}

// A body whose only solid part goes off and on (a ragdoll limb, a pooled enemy) is found again
// where it has moved in the meantime, by queries, casts and a trigger; off, it is found nowhere.
TEST_F(PhysicsQueryTest, ABodyWhosePartGoesOffAndOnIsFoundWhereItIsNow) {
    GameObject& body = Object("body", {0, 0, 5});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& part = scene().CreateGameObject("part", &body.transform());
    auto& box = part.AddComponent<BoxCollider>();
    // A trigger where the body will turn up later. Body and zone start 10 m apart, so the counter
    // has nothing to count at first.
    BoxCollider& zone = Box("zone", {0, 0, -5}, {2, 2, 2}, 0, true);
    int enters = 0;
    struct Count final : Behaviour {
        explicit Count(int& n) : n_(&n) {}
        void OnTriggerEnter(Collider&) override { ++*n_; }
        int* n_;
    };
    zone.gameObject().AddComponent<Count>(enters);
    world.Step(2);
    box.SetEnabled(false);
    world.Step(2);
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 5}, 2).empty());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100));

    // The body has no enabled collider at this point, so its new position must be kept and used
    // when the part returns.
    body.transform().SetPosition({0, 0, -5});  // moved while it has no part
    world.Step(2);
    box.SetEnabled(true);
    world.Step(2);
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, -5}, 0.5f)), (std::vector<std::string>{"part", "zone"}));
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 5}, 2).empty()) << "nothing is left where it stood";
    // The ray comes down from y = 5. Triggers are ignored because the zone's top at y = 1 would
    // otherwise be hit before the part's at 0.5.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 5, -5}, {0, -1, 0}}, hit, 100, LayerMask::kDefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "part");
    EXPECT_EQ(enters, 1) << "the zone meets the part once it is back";
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessIgnored) {
    Box("zone", {0, 0, 3}, {1, 1, 1}, 0, true);
    Box("wall", {0, 0, 6});
    RaycastHit hit;
    // The zone's near face is at 2.5 and the wall's at 5.5, so the trigger wins until the next
    // query ignores triggers and passes through it.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->name(), "zone");
    ASSERT_TRUE(
        physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "wall");
}

TEST_F(PhysicsQueryTest, IgnoreRaycastLayerIsLeftOutByDefault) {
    // Layer 2 carries the name "Ignore Raycast" by default. The default mask leaves it out of
    // overlaps as well as rays, and only an explicit mask of all layers finds the box.
    Box("ignored", {0, 0, 3}, {1, 1, 1}, 2);
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 3}, 0.1f).empty());
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::kAllLayers));
}

TEST_F(PhysicsQueryTest, UnusableQueryInputIsRefusedWithAWarning) {
    world.ExpectLog(engine::LogLevel::Warning, "Physics.OverlapSphere: radius -1");
    world.ExpectLog(engine::LogLevel::Warning, "Physics.OverlapSphereNonAlloc: radius 1");
    // Placed at the query centre, so an empty result comes from refusing the input and not from an
    // empty scene.
    Box("box", {0, 0, 0});
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(world.log().Contains("OverlapSphere", LogLevel::Warning));
    std::array<Collider*, 2> buffer{};
    // The radius is fine here; the NaN in the centre alone is enough to have the query refused,
    // with nothing written.
    EXPECT_EQ(physics().OverlapSphereNonAlloc({NAN, 0, 0}, 1, buffer), 0);
    EXPECT_TRUE(world.log().Contains("OverlapSphereNonAlloc", LogLevel::Warning));
}

}  // namespace
