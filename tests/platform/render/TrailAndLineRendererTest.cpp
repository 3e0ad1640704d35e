/*
 * Checks, without drawing, the CPU-side state of three renderers: how a trail samples, ages and
 * drops points, how a line guards its indices and resolves local space, and how a mesh renderer
 * fills its material slots. Each test builds its own world. The trail takes samples only as the
 * world steps, while the line and mesh calls take effect at once.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

using namespace engine;

TEST(TrailRenderer, SamplesMovementAgesPointsOutAndClears) {
    TestWorld world;
    GameObject& bullet = world.scene().CreateGameObject("bullet");
    auto& trail = bullet.AddComponent<TrailRenderer>(8);
    trail.time = 0.1f;
    trail.minVertexDistance = 0.5f;
    world.Step();
    EXPECT_EQ(trail.positionCount(), 1);
    bullet.transform().SetPosition({0.2f, 0, 0});  // closer than minVertexDistance: no sample
    world.Step();
    EXPECT_EQ(trail.positionCount(), 1);
    for (int i = 1; i <= 4; ++i) {
        bullet.transform().SetPosition({static_cast<float>(i), 0, 0});
        world.Step();
    }
    // The origin plus x = 1 to 4 makes five points; the skipped move to 0.2 neither added a point
    // nor shifted the first.
    ASSERT_EQ(trail.positionCount(), 5);
    EXPECT_EQ(trail.GetPosition(0), glm::vec3(0, 0, 0));  // oldest first
    EXPECT_EQ(trail.GetPosition(4), glm::vec3(4, 0, 0));
    // Twice the 0.1 second lifetime, so every point left behind expires.
    world.StepSeconds(0.2f);  // standing still: the path ages out, only the resting point stays
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.GetPosition(0), glm::vec3(4, 0, 0));

    for (int i = 0; i < 20; ++i) {  // more samples than the ring holds
        bullet.transform().SetPosition({static_cast<float>(i), 5, 0});
        world.Step();
    }
    // An upper bound, since points can also age out during these steps; the newest sample must
    // survive the overflow.
    EXPECT_LE(trail.positionCount(), trail.capacity());
    EXPECT_EQ(trail.GetPosition(trail.positionCount() - 1), glm::vec3(19, 5, 0));
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    // Switched off before the jump, which is far beyond minVertexDistance and would otherwise add
    // a point.
    trail.emitting = false;
    bullet.transform().SetPosition({100, 0, 0});
    world.Step();
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_FLOAT_EQ(trail.WidthAt(0.5f), 0.5f);
}

TEST(LineRenderer, PositionsAreBoundsCheckedAndLocalSpaceFollowsTheTransform) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "SetPosition index 2");
    world.ExpectLog(engine::LogLevel::Warning, "position count -1");
    GameObject& guide = world.scene().CreateGameObject("guide");
    auto& line = guide.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {1, 0, 0});
    line.SetPosition(1, {1, 0, 6});
    // One past the end of a two-point line: it warns and leaves the stored points alone.
    line.SetPosition(2, {9, 9, 9});
    EXPECT_TRUE(world.log().Contains("SetPosition index 2", LogLevel::Warning));
    EXPECT_EQ(line.GetPosition(1), glm::vec3(1, 0, 6));
    const std::array<glm::vec3, 3> three{glm::vec3(0), glm::vec3(1), glm::vec3(2)};
    line.SetPositions(three);
    EXPECT_EQ(line.positionCount(), 3);
    line.useWorldSpace = false;
    guide.transform().SetPosition({10, 0, 0});
    // Local point (2, 2, 2) plus the object's offset (10, 0, 0).
    EXPECT_EQ(line.WorldPosition(2), glm::vec3(12, 2, 2));
    line.SetPositionCount(-1);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST(MeshRenderer, MaterialSlotsSwapWithoutGrowing) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "no material slot 0");
    auto& r = world.scene().CreateGameObject("crate").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.material(), nullptr);
    // A new renderer has no slots, so even slot 0 is refused.
    r.SetMaterialAt(0, nullptr);
    EXPECT_TRUE(world.log().Contains("no material slot 0", LogLevel::Warning));
    // Creates the first slot even for a null material; the second call reuses it.
    r.SetMaterial(nullptr);
    EXPECT_EQ(r.materials().size(), 1u);
    r.SetMaterial(nullptr);
    EXPECT_EQ(r.materials().size(), 1u);
}
