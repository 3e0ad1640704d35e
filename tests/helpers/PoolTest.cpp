/*
 * Checks how the pool lends objects, creates new ones when none is free, and takes them back. An
 * object becomes available again by being given back, by its own CheckAvailable, or, in time-out
 * mode, by the busy duration running out. The tests tell reuse from creation by comparing
 * pointers, and step a TestWorld where game time or destruction matters.
 */
#include <gtest/gtest.h>

#include "helpers/Pool.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"

using namespace engine;
using Tavik::Helpers::IPooledObject;
using Tavik::Helpers::Pool;

namespace {

class Icon : public Behaviour {};

Prefab IconTemplate() {
    return Prefab("Icon", [](GameObject& root) { root.AddComponent<Icon>(); });
}

// Gives itself back once its owner says it is done.
class SelfReturning : public Behaviour, public IPooledObject<SelfReturning> {
public:
    bool done = false;
    // The pool calls this while looking for an object to lend, so giving itself back here makes
    // this object available to that very request.
    void CheckAvailable(Pool<SelfReturning>& pool) override {
        if (done) pool.SetObjectAvailable(this);
    }
};

}  // namespace

TEST(Pool, GrowsFromTemplateAndReusesGivenBackObjectsFirstMadeFirst) {
    TestWorld world;
    Pool<Icon> pool(IconTemplate(), false, 0);
    Icon* a = pool.GetAvailableObject();
    Icon* b = pool.GetAvailableObject();
    Icon* c = pool.GetAvailableObject();
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    // Given back in the order c, a, but a is lent first because it was created first.
    pool.SetObjectAvailable(c);
    pool.SetObjectAvailable(a);
    EXPECT_EQ(pool.GetAvailableObject(), a);  // list order, not give-back order
    EXPECT_EQ(pool.GetAvailableObject(), c);
    EXPECT_EQ(pool.items().size(), 3u);
}

TEST(Pool, TimeOutModeLendsAgainOnlyAfterTheBusyDuration) {
    struct Case {
        bool timeMode;
        float waitSeconds;
        bool expectSameObject;
    };
    const Case cases[] = {
        {true, 1.45f, false},   // still busy at 1.5 s minus a bit
        {true, 1.6f, true},     // free again past 1.5 s without being given back
        {false, 60.0f, false},  // outside the mode it stays busy however long
    };
    for (const Case& c : cases) {
        TestWorld world;
        Pool<Icon> pool(IconTemplate(), c.timeMode, 1.5f);
        Icon* first = pool.GetAvailableObject();
        world.StepSeconds(c.waitSeconds);
        EXPECT_EQ(pool.GetAvailableObject() == first, c.expectSameObject) << c.waitSeconds;
    }
}

// Two seconds at half speed count as 1 s, less than the 1.5 s busy duration, so a new object is
// made. On unscaled time the first would already be free.
TEST(Pool, TimeOutRunsOnScaledGameTime) {
    TestWorld world;
    Pool<Icon> pool(IconTemplate(), true, 1.5f);
    Icon* first = pool.GetAvailableObject();
    Time::SetTimeScale(0.5f);
    world.StepSeconds(2.0f);  // 1 s of game time
    EXPECT_NE(pool.GetAvailableObject(), first);
}

TEST(Pool, WithoutTemplateReturnsNothingAndForgetsDestroyedObjects) {
    TestWorld world;
    Pool<Icon> empty;
    EXPECT_EQ(empty.GetAvailableObject(), nullptr);

    Pool<Icon> pool(IconTemplate(), false, 0);
    Icon* a = pool.GetAvailableObject();
    // The object is destroyed behind the pool's back while on loan. The next request must drop the
    // dead entry and create a replacement, which leaves one item and not two.
    Destroy(&a->gameObject());
    world.Step();
    Icon* b = pool.GetAvailableObject();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.items().size(), 1u);
}

// Dispose empties the pool's list but destroys only what is still on loan; an object that was
// given back lives on in the scene. The Refs make this visible, since they test false once their
// object is gone.
TEST(Pool, DisposeDestroysBusyObjectsOnly) {
    TestWorld world;
    Pool<GameObject> pool(Prefab("Thing", [](GameObject&) {}), false, 0);
    Ref<GameObject> busy(pool.GetAvailableObject());
    Ref<GameObject> free(pool.GetAvailableObject());
    pool.SetObjectAvailable(free.get());
    pool.Dispose();
    world.Step();
    EXPECT_FALSE(busy);
    EXPECT_TRUE(free);
    EXPECT_TRUE(pool.items().empty());
}

TEST(Pool, PooledObjectsMayGiveThemselvesBack) {
    TestWorld world;
    Pool<SelfReturning> pool(Prefab("S", [](GameObject& g) { g.AddComponent<SelfReturning>(); }), false, 0);
    SelfReturning* a = pool.GetAvailableObject();
    // With done still false the first object stays busy, so the pool has to create a second one.
    EXPECT_NE(pool.GetAvailableObject(), a);
    a->done = true;
    EXPECT_EQ(pool.GetAvailableObject(), a);
}
