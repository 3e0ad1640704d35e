/*
 * Exercises the small helpers for engine objects inside a TestWorld, which supplies the scene, the
 * stepped clock and the captured log. The delayed switches are scheduled first and then observed
 * by stepping time to just before and just after the delay. The other tests call a helper and read
 * the result back from the children, debug lines, materials or components it touched. Each test
 * builds its own world, so object counts and log entries do not carry over.
 */
#include <gtest/gtest.h>

#include <string>

#include "helpers/BehaviourExtensions.h"
#include "helpers/GizmosExtensions.h"
#include "helpers/MaterialExtensions.h"
#include "helpers/ParticleExtensions.h"
#include "helpers/RigidbodyExtensions.h"
#include "helpers/SceneObjectExtensions.h"
#include "helpers/TransformExtensions.h"
#include "helpers/UIExtensions.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Prefab.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/DebugLines.h"
#include "platform/ui/Image.h"

using namespace engine;
using namespace Tavik::Helpers;

namespace {
// Adds nothing to Behaviour; the tests need a concrete type to attach, both as a switch's target
// and as the owner passed along with it.
class Switchable : public Behaviour {};

// Children are named child0, child1 and so on in creation order, so a test can tell from the names
// which ones survived. The returned parent belongs to the world's scene.
Transform& ParentWithChildren(TestWorld& world, int count) {
    auto& parent = world.scene().CreateGameObject("parent").transform();
    for (int i = 0; i < count; ++i) world.scene().CreateGameObject("child" + std::to_string(i), &parent);
    return parent;
}
}  // namespace

TEST(DelayedSwitches, RunOnRealTimeWhateverTheTimeScale) {
    TestWorld world;
    auto& owner = world.scene().CreateGameObject("owner").AddComponent<Switchable>();
    auto& target = world.scene().CreateGameObject("target").AddComponent<Switchable>();
    auto& shown = world.scene().CreateGameObject("shown");
    Time::SetTimeScale(0);  // a paused game still runs its delayed switches
    auto& body = world.scene().CreateGameObject("body").AddComponent<Rigidbody>();
    BehaviourExtensions::SetEnabledDelayed(target, false, owner, 0.5f);
    SceneObjectExtensions::SetActive(shown, false, owner, 0.5f);
    RigidbodyExtensions::SetKinematic(body, true, owner, 0.5f);
    // 0.45 s is short of the 0.5 s delay, and the next 0.1 s brings the total to 0.55 s, so the
    // switch has to happen between the two groups of checks.
    world.StepSeconds(0.45f);
    EXPECT_TRUE(target.enabled());
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(body.isKinematic());
    world.StepSeconds(0.1f);
    EXPECT_FALSE(target.enabled());
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_TRUE(body.isKinematic());
}

TEST(DelayedSwitches, DestroyedTargetIsLeftAlone) {
    TestWorld world;
    auto& owner = world.scene().CreateGameObject("owner").AddComponent<Switchable>();
    auto& doomed = world.scene().CreateGameObject("doomed");
    SceneObjectExtensions::SetActive(doomed, false, owner, 0.2f);
    Destroy(&doomed);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(world.log().entries.empty());
}

TEST(ClearChildren, KeepsTheRequestedChildrenFromEitherEnd) {
    struct Case {
        int remaining;
        bool fromTop;
        bool immediate;
        std::vector<std::string> kept;
    };
    // Of five children, keeping 2 with fromTop removes child0 to child2, and without it removes
    // child2 to child4. Asking to keep 9 removes nothing.
    const Case cases[] = {
        {2, true, false, {"child3", "child4"}},
        {2, false, false, {"child0", "child1"}},
        {0, true, true, {}},
        {9, true, false, {"child0", "child1", "child2", "child3", "child4"}},
    };
    for (const Case& c : cases) {
        TestWorld world;
        Transform& parent = ParentWithChildren(world, 5);
        TransformExtensions::ClearChildren(parent, c.remaining, c.fromTop, c.immediate);
        std::vector<std::string> kept;
        for (Transform* child : parent.children()) kept.push_back(child->name());
        EXPECT_EQ(kept, c.kept) << c.remaining << c.fromTop;
        // The extra 1 is the parent. The count is taken before any step, so children removed
        // without the immediate flag must already be missing; the step afterwards must not change
        // it.
        EXPECT_EQ(world.scene().objectCount(), 1 + c.kept.size()) << "removed children read as destroyed at once";
        world.Step();
        EXPECT_EQ(world.scene().objectCount(), 1 + c.kept.size());
    }
}

TEST(GizmosDrawCube, DrawsTwelveEdgesOfTheTurnedBox) {
    TestWorld world;
    DebugLines::Clear();
    GizmosExtensions::DrawCube({1, 2, 3}, {2, 4, 6}, QuaternionMath::Euler({0, 90, 0}));
    const auto& lines = DebugLines::Lines();
    ASSERT_EQ(lines.size(), 12u);
    float total = 0;
    for (const auto& l : lines) total += glm::length(l.to - l.from);
    // A box has four edges in each direction, so the lengths add up to 4 * (2 + 4 + 6) = 48.
    EXPECT_NEAR(total, 4 * (2 + 4 + 6), 1e-3);
    // Turned a quarter around y, the 2-long x edges now run along z.
    for (const auto& l : lines) {
        // The 6-long side now lies along x, so each corner is 3 away from the centre at x = 1, at
        // -2 or 4. Without the turn the distance would be 1.
        EXPECT_NEAR(std::abs(l.from.x - 1), 3, 1e-3);
    }
}

TEST(MaterialExtensions, ChangeAndBlendColoursOfOneOrAllMaterials) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Error, "no material at index 5");
    auto a = std::make_shared<engine::Material>();
    auto b = std::make_shared<engine::Material>();
    a->SetColor({0, 0, 0, 1});
    b->SetColor({0, 0, 0, 1});
    MaterialExtensions::Materials both{a, b};

    // The last argument picks a single material by index, so only b turns red. The ColorLerp calls
    // that leave it out change both.
    MaterialExtensions::ChangeColor(both, {1, 0, 0, 1}, 1);
    EXPECT_EQ(a->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(b->color, (Color{1, 0, 0, 1}));

    MaterialExtensions::ColorLerp(both, {0, 1, 0, 1}, 1.5f);  // clamped: lands on the end colour
    EXPECT_EQ(a->color, (Color{0, 1, 0, 1}));
    MaterialExtensions::ColorLerp(both, {1, 1, 1, 1}, 0);  // t 0 without a start: unchanged
    EXPECT_EQ(b->color, (Color{0, 1, 0, 1}));
    // With a start colour given, the blend ignores the current green: halfway from black to white
    // is 0.5 in each colour channel.
    MaterialExtensions::ColorLerp(both, {1, 1, 1, 1}, 0.5f, Color{0, 0, 0, 1}, 0);
    EXPECT_EQ(a->color, (Color{0.5f, 0.5f, 0.5f, 1}));

    MaterialExtensions::ChangeColor(both, {1, 1, 1, 1}, 5);
    EXPECT_TRUE(world.log().Contains("no material at index 5", LogLevel::Error));
}

TEST(UIExtensions, ChannelSettersKeepTheOtherChannels) {
    TestWorld world;
    auto& image = world.scene().CreateGameObject("img").AddComponent<engine::Image>();
    image.color = {0.1f, 0.2f, 0.3f, 0.4f};
    UIExtensions::SetColorA(image, 1);
    // Runs after the alpha change on purpose: the result must hold both the new red and the alpha
    // of 1 set just before.
    UIExtensions::SetColorR(image, 0.9f);
    EXPECT_EQ(image.color, (Color{0.9f, 0.2f, 0.3f, 1}));
    auto& particles = world.scene().CreateGameObject("fx").AddComponent<engine::ParticleSystem>();
    ParticleExtensions::ChangeColor(particles, Color::red());
    EXPECT_EQ(particles.startColor, Color::red());
}
