/*
 * Moves one trigger zone and one box on a kinematic rigidbody in and out of contact, and reads the
 * enter and exit callbacks back as lines of text. The fixture builds the pair 5 m apart and gives
 * both objects a journal that appends to one shared vector, so a single contact leaves two lines.
 * A test changes a position, a component or an object, steps the world, and only then looks at the
 * lines or at the world's own counts of pairs, bodies and colliders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

// Notes every trigger callback as "<object> enter|exit <other object>".
class TriggerJournal : public Behaviour {
public:
    explicit TriggerJournal(std::vector<std::string>& out) : out_(&out) {}
    void OnTriggerEnter(Collider& other) override { out_->push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { out_->push_back(name() + " exit " + other.name()); }

private:
    // Points at the test's vector and does not own it, so the lines of both objects land in one
    // list in the order of the calls.
    std::vector<std::string>* out_;
};

class TriggerTest : public ::testing::Test, protected PhysicsTestScene {
protected:
    // A trigger zone at the origin and a kinematic box carried by a rigidbody, 5 m away.
    void SetUp() override {
        // Size 2 about the origin spans -1 to 1 on each axis, so a visitor moved to x = 0.5 has
        // its centre inside.
        zone = &Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        zone->gameObject().AddComponent<TriggerJournal>(journal);
        visitor = &Box("visitor", {5, 0, 0});
        body = &visitor->gameObject().AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        visitor->gameObject().AddComponent<TriggerJournal>(journal);
    }
    // Counts whole-line matches: each comparison gives 0 or 1, which is added to the sum.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : journal) n += l == line;
        return n;
    }

    std::vector<std::string> journal;
    BoxCollider* zone = nullptr;
    BoxCollider* visitor = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(TriggerTest, EnterFiresOnceOnBothSidesAndExitWhenApart) {
    world.Step(5);
    EXPECT_TRUE(journal.empty());
    visitor->transform().SetPosition({0.5f, 0, 0});
    // Ten steps inside must still give one enter per side, so staying in contact adds no lines.
    world.Step(10);
    EXPECT_EQ(Count("zone enter visitor"), 1);
    EXPECT_EQ(Count("visitor enter zone"), 1);
    EXPECT_EQ(journal.size(), 2u);
    visitor->transform().SetPosition({5, 0, 0});
    world.Step(3);
    EXPECT_EQ(Count("zone exit visitor"), 1);
    EXPECT_EQ(Count("visitor exit zone"), 1);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TriggerTest, NeedsARigidbodyOnOneSide) {
    // Removes only the rigidbody; the collider stays. The step that follows lets the destroy take
    // effect before the move, otherwise the body could still be there when the boxes meet.
    scene().Destroy(*body);
    world.Step(1);
    visitor->transform().SetPosition({0.5f, 0, 0});
    world.Step(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerTest, ARigidbodyOnAParentCountsAndHearsItsChildsContact) {
    scene().Destroy(*visitor);
    GameObject& carrier = Object("carrier", {5, 0, 0});
    carrier.AddComponent<Rigidbody>().SetIsKinematic(true);
    carrier.AddComponent<TriggerJournal>(journal);
    GameObject& child = scene().CreateGameObject("child", &carrier.transform());
    child.AddComponent<SphereCollider>(0.3f);
    world.Step(2);
    carrier.transform().SetPosition({0, 0, 0});
    world.Step(3);
    // The zone is told of the collider, which sits on the child, while the other side of the
    // contact is heard on the object that has the rigidbody.
    EXPECT_EQ(Count("zone enter child"), 1);
    EXPECT_EQ(Count("carrier enter zone"), 1);
}

TEST_F(TriggerTest, TwoTriggersMeetWhenOneRidesOnABody) {
    visitor->SetIsTrigger(true);  // a kinematic enemy whose box is a trigger, met by a bullet volume
    world.Step(2);
    visitor->transform().SetPosition({0.5f, 0, 0});
    world.Step(3);
    EXPECT_EQ(Count("zone enter visitor"), 1);
    EXPECT_EQ(Count("visitor enter zone"), 1);
}

TEST_F(TriggerTest, DisabledCollidersAndInactiveObjectsTakeNoPart) {
    visitor->SetEnabled(false);
    visitor->transform().SetPosition({0.5f, 0, 0});
    world.Step(5);
    EXPECT_TRUE(journal.empty());
    visitor->SetEnabled(true);
    // Switched in the same gap between steps as the visitor comes back, so no step sees both of
    // them present.
    zone->gameObject().SetActive(false);
    world.Step(5);
    EXPECT_TRUE(journal.empty());
    zone->gameObject().SetActive(true);
    world.Step(3);
    EXPECT_EQ(Count("zone enter visitor"), 1);
    // Leaving the world by deactivation drops the contact quietly; coming back enters afresh.
    visitor->gameObject().SetActive(false);
    world.Step(3);
    visitor->gameObject().SetActive(true);
    world.Step(3);
    EXPECT_EQ(Count("zone enter visitor"), 2);
    EXPECT_EQ(Count("zone exit visitor"), 0);
}

// Deactivates its own object on contact, as a collected pickup does.
class DeactivateOnEnter : public Behaviour {
public:
    // Acts inside the callback, so the object goes inactive while its contact is being reported,
    // not between steps.
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(TriggerTest, ACallbackThatDeactivatesItsObjectEndsItsPartSafely) {
    visitor->gameObject().AddComponent<DeactivateOnEnter>();
    visitor->transform().SetPosition({0.5f, 0, 0});
    world.Step(5);
    EXPECT_FALSE(visitor->gameObject().activeInHierarchy());
    // The shapes still overlap in space, so a count of zero shows that the inactive object's pair
    // was dropped.
    EXPECT_EQ(physics().triggerPairCount(), 0u);
    EXPECT_EQ(Count("visitor enter zone"), 1);  // the journal comes first on the object
}

TEST_F(TriggerTest, DestroyedObjectsLeaveTheWorld) {
    visitor->transform().SetPosition({0.5f, 0, 0});
    world.Step(3);
    ASSERT_EQ(physics().triggerPairCount(), 1u);
    // Taken before the destroy, so the check below needs only the difference and not the scene's
    // total.
    const std::size_t colliders = physics().colliderCount();
    scene().Destroy(visitor->gameObject());
    world.Step(3);  // the destroy takes effect at the end of the first frame
    EXPECT_EQ(physics().colliderCount(), colliders - 1);
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().triggerPairCount(), 0u);
    // The zone covers this point too, so triggers are ignored: only a leftover solid visitor could
    // make the result non-empty.
    EXPECT_TRUE(
        physics().OverlapSphere({0.5f, 0, 0}, 0.2f, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore).empty());
}

}  // namespace
