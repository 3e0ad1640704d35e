#include "platform/core/Ref.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/app/TestWorld.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

class Marker : public Behaviour {};

// An implicit conversion exists only where the raw pointers convert: upcasts compile, a
// downcast or a cast across does not (RefCast is the checked way).
static_assert(std::is_convertible_v<Ref<Rigidbody>, Ref<Component>>);
static_assert(std::is_convertible_v<Ref<Marker>, Ref<Behaviour>>);
static_assert(!std::is_convertible_v<Ref<Component>, Ref<Rigidbody>>);
static_assert(!std::is_constructible_v<Ref<Rigidbody>, Ref<Component>>);
static_assert(!std::is_constructible_v<Ref<Marker>, Ref<Rigidbody>>);

TEST(Ref, RefCastGivesTheTargetOnlyWhenItIsOfThatTypeAndAlive) {
    TestWorld world;
    GameObject& object = world.scene().CreateGameObject("o");
    Ref<Component> marker(&object.AddComponent<Marker>());
    Ref<Component> transform(&object.transform());

    EXPECT_EQ(RefCast<Marker>(marker).get(), object.GetComponent<Marker>());
    EXPECT_FALSE(RefCast<Marker>(transform)) << "a transform is not a Marker";
    EXPECT_FALSE(RefCast<Marker>(Ref<Component>{}));

    const Ref<Marker> kept = RefCast<Marker>(marker);
    Destroy(&object);
    world.Step();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(RefCast<Marker>(marker)) << "a destroyed target casts to null";
}

// A stale handle is a bug in the caller: debug builds stop at the dereference, not at a null read
// somewhere later.
TEST(RefDeathTest, DereferencingADestroyedOrEmptyHandleStopsInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled out of release builds";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestWorld world;
            GameObject& object = world.scene().CreateGameObject("o");
            const Ref<Marker> kept(&object.AddComponent<Marker>());
            Destroy(&object);
            world.Step();
            (void)kept->enabled();
        },
        "destroyed or was never set");
    EXPECT_DEATH((void)*Ref<Marker>{}, "destroyed or was never set");
#endif
}

}  // namespace
}  // namespace engine
