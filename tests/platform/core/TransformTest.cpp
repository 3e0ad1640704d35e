/*
 * Checks how transforms combine position, rotation and scale through a parent, and how they keep
 * child order and parent links consistent. Each test builds a small hierarchy in its own world,
 * sets values on one side, local or world, and reads them back on the other. No frame is stepped,
 * so each change must show in the next read.
 */
#include <gtest/gtest.h>
#include "VectorExpect.h"

#include "platform/app/TestWorld.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

using namespace engine;

namespace {
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tol = 1e-4f) {
    ::test::ExpectVec3Near(actual, expected, tol);
}
}  // namespace

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    TestWorld world;
    auto& parent = world.scene().CreateGameObject("p").transform();
    auto& child = world.scene().CreateGameObject("c", &parent).transform();
    child.SetLocalPosition({0, 0, 1});
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2));
    // The child's local z of 1 is doubled by the parent's scale and turned onto x by the yaw: 10 +
    // 2 = 12.
    ExpectVec(child.position(), {12, 0, 0});  // forward of a 90-degree yaw is +x
    ExpectVec(child.forward(), {1, 0, 0});
    ExpectVec(child.InverseTransformPoint(child.position()), {0, 0, 0});

    // The offset from the parent is 4 up. The yaw leaves y alone and the scale of 2 halves it,
    // giving a local y of 2.
    child.SetPosition({10, 4, 0});
    ExpectVec(child.localPosition(), {0, 2, 0});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
    TestWorld world;
    auto& parent = world.scene().CreateGameObject("p").transform();
    parent.SetPosition({0, 5, 0});
    parent.SetEulerAngles({0, 180, 0});
    auto& a = world.scene().CreateGameObject("a").transform();
    auto& b = world.scene().CreateGameObject("b").transform();
    a.SetPosition({1, 0, 0});
    b.SetPosition({1, 0, 0});

    // With true the world pose stays and the local values are recomputed; with false the local
    // values stay. So b's local (1, 0, 0) is turned by 180 degrees to x = -1 and raised by the
    // parent's 5.
    a.SetParent(&parent, true);
    b.SetParent(&parent, false);
    ExpectVec(a.position(), {1, 0, 0});
    ExpectVec(a.eulerAngles(), {0, 0, 0}, 1e-3f);
    ExpectVec(b.localPosition(), {1, 0, 0});
    ExpectVec(b.position(), {-1, 5, 0});
}

TEST(Transform, RefusesCyclesAndReportsBadChildIndex) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Error, "cannot become a child of itself");
    world.ExpectLog(engine::LogLevel::Error, "has no child 3");
    auto& a = world.scene().CreateGameObject("a").transform();
    auto& b = world.scene().CreateGameObject("b", &a).transform();
    // b is already a child of a, so this would close a loop. The request is dropped and both links
    // stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.GetChild(3), nullptr);
    EXPECT_GE(world.log().Count(LogLevel::Error), 2);
}

TEST(Transform, ChildOrderAndFirstSibling) {
    TestWorld world;
    auto& root = world.scene().CreateGameObject("root").transform();
    for (const char* n : {"a", "b", "c"}) world.scene().CreateGameObject(n, &root);
    root.GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0)->name(), "c");
    EXPECT_EQ(root.GetChild(1)->name(), "a");
    EXPECT_EQ(root.GetChild(2)->name(), "b");
    EXPECT_EQ(root.GetChild(2)->GetSiblingIndex(), 2);
    EXPECT_EQ(root.Find("b"), root.GetChild(2));
}

TEST(Transform, EulerAnglesReadBackNormalised) {
    TestWorld world;
    auto& t = world.scene().CreateGameObject("t").transform();
    // Angles read back within one turn: -30 + 360 = 330 and 370 - 360 = 10.
    t.SetEulerAngles({-30, 370, 45});
    ExpectVec(t.eulerAngles(), {330, 10, 45}, 1e-3f);
}

TEST(Transform, LookAtTurnsForwardToTarget) {
    TestWorld world;
    auto& t = world.scene().CreateGameObject("t").transform();
    t.SetPosition({1, 0, 1});
    // The target lies 5 m along -z at the same height, so forward must turn to -z while up stays
    // +y.
    t.LookAt(glm::vec3(1, 0, -4));
    ExpectVec(t.forward(), {0, 0, -1});
    ExpectVec(t.up(), {0, 1, 0});
    t.LookAt(t.position());  // degenerate: keeps the rotation
    ExpectVec(t.forward(), {0, 0, -1});
}
