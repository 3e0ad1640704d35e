/*
 * Checks a per-type slot that holds one component of the scene: how a search fills it, who may
 * take it over, and that it reads null once its holder is destroyed. The steps build on one
 * another, since each relies on the holder the one before it left.
 */
#include "platform/core/SceneInstance.h"

#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace engine {
namespace {

class Shop : public Behaviour {};

TEST(SceneInstance, FindsClaimsReleasesAndNeverOutlivesItsComponent) {
    TestWorld world;
    EXPECT_EQ(SceneInstance<Shop>::Get(), nullptr);
    GameObject& hidden = world.scene().CreateGameObject("hidden");
    Shop& inactive = hidden.AddComponent<Shop>();
    hidden.SetActive(false);
    EXPECT_EQ(SceneInstance<Shop>::Get(), nullptr) << "inactive ones only when asked";
    EXPECT_EQ(SceneInstance<Shop>::Get(/*includeInactive=*/true), &inactive);

    Shop& other = world.scene().CreateGameObject("other").AddComponent<Shop>();
    // The search that included inactive objects has already filled the slot, so this claim changes
    // nothing.
    SceneInstance<Shop>::ClaimIfEmpty(other);
    EXPECT_EQ(SceneInstance<Shop>::Get(), &inactive) << "the first holder keeps the slot";
    // Claim, unlike ClaimIfEmpty, takes the slot over and returns the holder it displaced.
    EXPECT_EQ(SceneInstance<Shop>::Claim(other), &inactive);
    EXPECT_EQ(SceneInstance<Shop>::Get(), &other);
    SceneInstance<Shop>::Release(inactive);  // not the holder: nothing changes
    EXPECT_EQ(SceneInstance<Shop>::Get(), &other);

    Destroy(&other.gameObject());
    world.Step();
    EXPECT_EQ(SceneInstance<Shop>::Get(), nullptr)
        << "a destroyed holder reads as null, the search finds no active one";
    EXPECT_EQ(SceneInstance<Shop>::Get(true), &inactive);
    SceneInstance<Shop>::Release(inactive);
}

}  // namespace
}  // namespace engine
