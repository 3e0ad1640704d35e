/*
 * Checks who is told when a transform moves. A recorder is set as watcher on one transform with a
 * number of the caller's choice, the tests move, reparent or destroy objects around it, and the
 * recorded names and numbers show which changes came through. Notices arrive during the change
 * itself, so only the destruction test steps the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

using namespace engine;

namespace {

// Notes "<object>:<cookie>" for every change it hears.
class Recorder final : public TransformWatcher {
public:
    // The transform passed in is the watched one, not the ancestor that was moved, so a change to
    // the root is noted under the leaf's name.
    void OnWatchedTransformChanged(Transform& t, std::uint32_t cookie) override {
        heard.push_back(t.name() + ":" + std::to_string(cookie));
    }
    std::vector<std::string> heard;
};

class TransformWatcherTest : public ::testing::Test {
protected:
    TestWorld world;
    Recorder recorder;
    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return world.scene().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
};

TEST_F(TransformWatcherTest, AWatchedTransformHearsItsOwnAndItsAncestorsChangesOnly) {
    GameObject& root = Make("root");
    GameObject& mid = Make("mid", &root);
    GameObject& leaf = Make("leaf", &mid);
    GameObject& other = Make("other", &root);
    leaf.transform().SetWatcher(&recorder, 7);
    root.transform().SetPosition({1, 0, 0});
    // A turn of one radian about y, since glm builds the quaternion from Euler angles in radians.
    mid.transform().SetLocalRotation(glm::quat(glm::vec3(0, 1, 0)));
    leaf.transform().SetLocalScale({2, 2, 2});
    other.transform().SetPosition({0, 3, 0});  // a sibling branch: not heard
    // One notice for each of the three changes: the root's position, the middle's rotation and the
    // leaf's own scale.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"leaf:7", "leaf:7", "leaf:7"}));
    recorder.heard.clear();
    leaf.transform().SetWatcher(nullptr);
    root.transform().SetPosition({2, 0, 0});
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(TransformWatcherTest, ReparentingCarriesTheWatchToTheNewAncestors) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    GameObject& child = Make("child", &a);
    child.transform().SetWatcher(&recorder, 1);
    // Only the fact of a notice is checked here, not how many one reparenting sends.
    child.transform().SetParent(&b.transform());
    EXPECT_FALSE(recorder.heard.empty()) << "a new parent moves it";
    recorder.heard.clear();
    a.transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(recorder.heard.empty()) << "the old parent no longer moves it";
    b.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"child:1"}));
    child.transform().SetParent(nullptr);
    // Cleared after the detachment, so that a notice from the detachment itself does not count
    // against the old parent.
    recorder.heard.clear();
    b.transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(TransformWatcherTest, DestroyingAWatchedChildLeavesItsParentQuiet) {
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent);
    GameObject& grandchild = Make("grandchild", &child);
    grandchild.transform().SetWatcher(&recorder, 2);
    world.scene().Destroy(child);
    // The step lets the destruction finish before the parent moves.
    world.Step(1);
    parent.transform().SetPosition({1, 1, 1});  // must not reach the freed grandchild
    EXPECT_TRUE(recorder.heard.empty());
}

}  // namespace
