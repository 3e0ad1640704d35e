/*
 * Spawns damage numbers through the static DamageNumbers calls, ages them with Tick and inspects
 * the active list. The numbers live in a pool of fixed capacity that belongs to the active scene,
 * so each test makes its own TestWorld first. The tests follow one number through its life, then
 * check labels, replacement in a full pool, expiry, refused input and a change of scene.
 */
#include "platform/services/DamageNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "helpers/NumberExtensions.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/services/DamageNumberPool.h"

namespace {

using engine::DamageNumberPool;
using engine::DamageNumbers;

constexpr float kFrame = engine::TestWorld::kFrameSeconds;

// The game labels its numbers like its counters (12, 1.5K); these tests do the same.
void SpawnNumber(glm::vec3 position, float value, engine::Color color = engine::Color::white()) {
    DamageNumbers::Spawn(position, value, Tavik::Helpers::NumberExtensions::ToUnitString(value), color);
}

TEST(DamageNumbers, RisesFadesAndPopsOverItsLifeThenExpires) {
    engine::TestWorld world;
    SpawnNumber({1, 2, 3}, 1500.0f);
    ASSERT_EQ(DamageNumbers::Active().size(), 1u);
    EXPECT_EQ(DamageNumbers::Active()[0].text(), "1.5K");
    EXPECT_FLOAT_EQ(DamageNumbers::Active()[0].alpha, 1.0f);
    EXPECT_FLOAT_EQ(DamageNumbers::Active()[0].position.y, 2.0f);

    float lastHeight = 2.0f, lastAlpha = 1.0f, peakScale = 0.0f;
    // Starts at the largest float so that the first frame's rise passes the slowing check.
    float lastRise = std::numeric_limits<float>::max();
    for (int frame = 1; frame < 60; ++frame) {
        DamageNumbers::Tick(kFrame);
        ASSERT_EQ(DamageNumbers::Active().size(), 1u) << "frame " << frame;
        // Fetched again after each Tick, as ageing may change the list.
        const engine::DamageNumber& n = DamageNumbers::Active()[0];
        EXPECT_GT(n.position.y, lastHeight);
        EXPECT_LT(n.alpha, lastAlpha);
        EXPECT_LE(n.position.y - lastHeight, lastRise + 1e-5f);  // slows as it rises
        EXPECT_FLOAT_EQ(n.position.x, 1.0f);
        EXPECT_FLOAT_EQ(n.position.z, 3.0f);
        if (n.age >= DamageNumberPool::kPopSeconds) {
            EXPECT_FLOAT_EQ(n.scale, 1.0f);
        }
        peakScale = std::max(peakScale, n.scale);
        lastRise = n.position.y - lastHeight;
        lastHeight = n.position.y;
        lastAlpha = n.alpha;
    }
    EXPECT_GT(peakScale, 1.2f);
    EXPECT_NEAR(lastHeight, 2.0f + DamageNumberPool::kRiseMetres, 0.01f);
    // After 59 frames of a sixtieth of a second, alpha is about 1 - 59/60 = 0.017, which is inside
    // the margin.
    EXPECT_NEAR(lastAlpha, 0.0f, 0.02f);

    // The extra hundredth of a frame carries the age past one second even if the 59 sums before it
    // were rounded down.
    DamageNumbers::Tick(kFrame * 1.01f);  // past its 1 s life
    EXPECT_TRUE(DamageNumbers::Active().empty());
}

TEST(DamageNumbers, KeepsColourAndFormatsValuesLikeTheCounters) {
    engine::TestWorld world;
    const engine::Color red = engine::Color::red();
    SpawnNumber({0, 0, 0}, 12.7f, red);
    SpawnNumber({0, 0, 0}, 2000000.0f);
    ASSERT_EQ(DamageNumbers::Active().size(), 2u);
    EXPECT_EQ(DamageNumbers::Active()[0].text(), "13");
    EXPECT_EQ(DamageNumbers::Active()[0].color, red);
    EXPECT_EQ(DamageNumbers::Active()[1].text(), "2M");
    EXPECT_EQ(DamageNumbers::Active()[1].color, engine::Color::white());
}

TEST(DamageNumbers, FullPoolReplacesTheOldestAndNeverGrows) {
    engine::TestWorld world;
    SpawnNumber({0, 0, 0}, 0.0f);  // the scene's pool is made on its first number
    // Kept to compare with the address at the end: the same address shows that the storage was not
    // reallocated.
    const engine::DamageNumber* storage = DamageNumbers::Active().data();
#if defined(__GLIBC__)
    // Read after the first spawn, so the making of the pool is not counted.
    const std::size_t heapBefore = mallinfo2().uordblks;
#endif
    // Ten more than fit, with values from 0 to total - 1, so the numbers 0 to 9 have to give way.
    const int total = static_cast<int>(DamageNumberPool::kCapacity) + 10;
    for (int i = 1; i < total; ++i) {
        // Gives every number a different age, which makes the oldest one unambiguous. The step has
        // to stay this small: if the ticks added up to the one second life, numbers would expire
        // instead of being replaced.
        DamageNumbers::Tick(0.001f);
        SpawnNumber({0, 0, 0}, static_cast<float>(i));
    }
#if defined(__GLIBC__)
    EXPECT_EQ(mallinfo2().uordblks, heapBefore);  // spawning, ageing and replacing allocate nothing
#endif
    const auto active = DamageNumbers::Active();
    EXPECT_EQ(active.data(), storage);
    ASSERT_EQ(active.size(), DamageNumberPool::kCapacity);
    bool seen[total] = {};
    // Marks by value because a replaced entry may sit anywhere in the list.
    for (const engine::DamageNumber& n : active) seen[static_cast<int>(n.value)] = true;
    for (int i = 0; i < total; ++i) EXPECT_EQ(seen[i], i >= 10) << "value " << i;
}

TEST(DamageNumbers, ExpiredEntriesAreReusedAndTheRestKeepTheirAge) {
    engine::TestWorld world;
    SpawnNumber({0, 0, 0}, 1.0f);
    DamageNumbers::Tick(0.6f);
    SpawnNumber({0, 0, 0}, 2.0f);
    SpawnNumber({0, 0, 0}, 3.0f);
    // The first number reaches 0.6 + 0.5 = 1.1 s and ends, while the two later ones are at 0.5 s
    // with alpha 1 - 0.5 = 0.5.
    DamageNumbers::Tick(0.5f);  // the first one ends; the others are halfway
    ASSERT_EQ(DamageNumbers::Active().size(), 2u);
    for (const engine::DamageNumber& n : DamageNumbers::Active()) {
        EXPECT_NE(n.value, 1.0f);
        EXPECT_NEAR(n.age, 0.5f, 1e-6f);
        EXPECT_NEAR(n.alpha, 0.5f, 1e-6f);
    }
}

TEST(DamageNumbers, BadInputIsRefusedWithAWarning) {
    engine::TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "non-finite position or value");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One call has a bad position and the other a bad value, so both checks are exercised.
    SpawnNumber({nan, 0, 0}, 5.0f);
    SpawnNumber({0, 0, 0}, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(DamageNumbers::Active().empty());
    EXPECT_TRUE(world.log().Contains("non-finite", engine::LogLevel::Warning));

    SpawnNumber({0, 0, 0}, 5.0f);
    // A negative or NaN step must leave the age at exactly 0; a NaN added to it would stay there
    // for good.
    DamageNumbers::Tick(-1.0f);
    DamageNumbers::Tick(nan);
    ASSERT_EQ(DamageNumbers::Active().size(), 1u);
    EXPECT_EQ(DamageNumbers::Active()[0].age, 0.0f);
}

TEST(DamageNumbers, BelongToTheActiveSceneAndGoWithIt) {
    engine::TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "no active scene");
    SpawnNumber({0, 0, 0}, 5.0f);
    // The number spawned above belongs to the old scene and must not show up in the new one.
    world.app().ReplaceWithEmptyScene("next");
    EXPECT_TRUE(DamageNumbers::Active().empty());
    DamageNumbers::Tick(kFrame);  // nothing to age, and nothing made

    // SetActive returns the scene that was active, which is put back at the end so the world
    // finishes with its own scene in place.
    engine::Scene* active = engine::Scene::SetActive(nullptr);
    SpawnNumber({0, 0, 0}, 5.0f);
    EXPECT_TRUE(DamageNumbers::Active().empty());
    EXPECT_TRUE(world.log().Contains("no active scene", engine::LogLevel::Warning));
    engine::Scene::SetActive(active);
}

}  // namespace
