/*
 * Registers two small scenes and checks when a scene change happens. A load requested during a
 * frame is put off until that frame ends; then the old scene's objects are destroyed and the new
 * scene is built by its registered function. An index with no registration is refused with an
 * error and leaves the active scene in place.
 */
#include <gtest/gtest.h>

#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {

// Loads scene 2 from its own Update; the load must wait for the frame's end.
class Loader : public Behaviour {
public:
    // Static because the Loader is destroyed with its scene, and the count has to be readable
    // afterwards. SetUp resets it, since it also outlives each test.
    static inline int updatesAfterRequest = 0;
    bool requested = false;
    void Update() override {
        // Tested before the request is made below, so the Update that asks for the load is not
        // counted, but any later one would be.
        if (requested) ++updatesAfterRequest;
        if (!requested) {
            requested = true;
            SceneManager::LoadScene(2);
        }
    }
};

class Marker : public Behaviour {};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene(1, "First", [](Scene& s) { s.CreateGameObject("loader").AddComponent<Loader>(); });
        SceneManager::RegisterScene(2, "Second", [](Scene& s) { s.CreateGameObject("marker").AddComponent<Marker>(); });
        Loader::updatesAfterRequest = 0;
    }
    // Registrations are shared by the whole process, so they are removed to keep these scenes out
    // of other tests.
    void TearDown() override { SceneManager::UnregisterAll(); }
};

}  // namespace

TEST_F(SceneManagerTest, LoadTakesEffectAfterTheFrameAndOldObjectsGo) {
    TestWorld world;
    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    // A Ref turns false when its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    Ref<Loader> loader(world.scene().FindObjectOfType<Loader>());
    world.Step();  // Update requests the load
    EXPECT_FALSE(loader);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 2);
    EXPECT_NE(world.scene().FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(Loader::updatesAfterRequest, 0);
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndCurrentStays) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Error, "under index 9");
    ASSERT_TRUE(world.LoadScene(2));
    SceneManager::LoadScene(9);
    // The step gives a pending load the chance to take effect, so the check below proves that none
    // was queued.
    world.Step();
    EXPECT_EQ(SceneManager::activeSceneIndex(), 2);
    EXPECT_TRUE(world.log().Contains("No scene is registered under index 9", LogLevel::Error));
}
