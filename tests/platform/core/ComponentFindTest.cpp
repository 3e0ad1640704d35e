/*
 * Checks that components can be found by their own class, a base class or an interface, on one
 * object or across the scene. The small classes below differ in where the Component part sits
 * among their bases, because a find has to return a pointer to the right part of the object. The
 * second test checks that scene-wide finds stay complete and in order after objects are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

using namespace engine;

namespace {

// Not derived from Component, so a find by this type has to cross over from the component to an
// unrelated base.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Animal : public Behaviour {
public:
    int legs = 4;
};

// Component is reached through Animal, and the interface is the second base.
class Dog final : public Animal, public IGreeter {
public:
    std::string Greet() const override { return "woof"; }
};

// The interface comes first, so the Component part does not sit at the start of the object:
// a find must hand back correctly adjusted pointers either way.
class Robot final : public IGreeter, public Behaviour {
public:
    std::string Greet() const override { return "beep"; }
};

class Tag final : public Component {
public:
    int value = 0;
};

}  // namespace

TEST(ComponentFind, FindsByExactClassBaseClassAndInterface) {
    TestWorld world;
    GameObject& dogObject = world.scene().CreateGameObject("dog");
    dogObject.AddComponent<Tag>();
    Dog& dog = dogObject.AddComponent<Dog>();
    GameObject& robotObject = world.scene().CreateGameObject("robot");
    Robot& robot = robotObject.AddComponent<Robot>();

    EXPECT_EQ(dogObject.GetComponent<Dog>(), &dog);
    EXPECT_EQ(dogObject.GetComponent<Animal>(), &dog);
    EXPECT_EQ(dogObject.GetComponent<Behaviour>(), &dog);
    // The cast moves the pointer to the IGreeter part of the dog, which is the address the find
    // must return.
    EXPECT_EQ(dogObject.GetComponent<IGreeter>(), static_cast<IGreeter*>(&dog));
    EXPECT_EQ(dogObject.GetComponent<IGreeter>()->Greet(), "woof");
    EXPECT_EQ(dogObject.GetComponent<Robot>(), nullptr);
    EXPECT_EQ(robotObject.GetComponent<Robot>(), &robot);
    EXPECT_EQ(robotObject.GetComponent<IGreeter>()->Greet(), "beep");
    EXPECT_EQ(robotObject.GetComponent<Animal>(), nullptr);
    EXPECT_EQ(robotObject.GetComponent<Tag>(), nullptr);
    // Asked again (the answers are remembered per class), the same.
    EXPECT_EQ(robotObject.GetComponent<Animal>(), nullptr);
    EXPECT_EQ(dogObject.GetComponent<Animal>(), &dog);
    // The Transform was never added by the test; the object has one from the start.
    EXPECT_EQ(&dogObject.GetComponent<Transform>()->gameObject(), &dogObject);

    const std::vector<IGreeter*> greeters = world.scene().FindObjectsOfType<IGreeter>();
    ASSERT_EQ(greeters.size(), 2u);
    // Results come in creation order, dog before robot.
    EXPECT_EQ(greeters[0]->Greet(), "woof");
    EXPECT_EQ(greeters[1]->Greet(), "beep");
}

TEST(ComponentFind, DestroyedComponentsLeaveTheFindsAndTheRestKeepTheirOrder) {
    TestWorld world;
    std::vector<Tag*> tags;
    for (int i = 0; i < 12; ++i) {
        Tag& tag = world.scene().CreateGameObject("t" + std::to_string(i)).AddComponent<Tag>();
        tag.value = i;
        tags.push_back(&tag);
    }
    // Two rounds, so the second destroys objects whose places moved when the first was cleared.
    for (const std::vector<int>& round : {std::vector<int>{0, 5, 6}, std::vector<int>{11, 3, 7}}) {
        // The rounds share no index: once Step has cleared a round, its entries in tags dangle and
        // must not be read again.
        for (int i : round) world.scene().Destroy(tags[static_cast<std::size_t>(i)]->gameObject());
        world.Step();
    }
    std::vector<int> left;
    for (const Tag* tag : world.scene().FindObjectsOfType<Tag>()) left.push_back(tag->value);
    EXPECT_EQ(left, (std::vector<int>{1, 2, 4, 8, 9, 10}));
    // The single find returns the first match in the same order; tag 0 is gone, so that is tag 1.
    EXPECT_EQ(world.scene().FindObjectOfType<Tag>()->value, 1);
}
