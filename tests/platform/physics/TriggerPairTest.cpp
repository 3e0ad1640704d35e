#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

// Notes every trigger callback as "<object> enter|exit <other object>".
class Journal : public Behaviour {
public:
    explicit Journal(std::vector<std::string>& out) : out_(&out) {}
    void OnTriggerEnter(Collider& other) override { out_->push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { out_->push_back(name() + " exit " + other.name()); }

private:
    std::vector<std::string>* out_;
};

class TriggerPairTest : public ::testing::Test, protected PhysicsTestScene {
protected:
    // A kinematic visitor: a rigidbody with one solid box, journaling nothing itself.
    GameObject& Visitor(const std::string& name, glm::vec3 position, glm::vec3 size = {0.5f, 0.5f, 0.5f}) {
        BoxCollider& box = Box(name, position, size);
        box.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
        return box.gameObject();
    }
    // Event lines for `what` with each collider, in the order of their instance ids: the order
    // the world promises for the pairs of one trigger (its own id is the same in every pair).
    static std::vector<std::string> InIdOrder(const std::string& prefix, std::vector<Collider*> colliders) {
        std::sort(colliders.begin(), colliders.end(), [](const Collider* x, const Collider* y) {
            const ObjectId a = x->instanceId();
            const ObjectId b = y->instanceId();
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        });
        std::vector<std::string> lines;
        for (const Collider* c : colliders) lines.push_back(prefix + c->name());
        return lines;
    }
    static Collider* ColliderOf(GameObject& go) { return go.GetComponent<Collider>(); }
    std::vector<std::string> journal;
};

// Three visitors enter one zone in the same step and later leave together: events come in the
// pairs' order (by instance ids), each once, whatever order the visitors moved in.
TEST_F(TriggerPairTest, EnterAndExitFireOncePerContactInTheOrderOfThePairs) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {4, 2, 4}, 0, true);
    zone.gameObject().AddComponent<Journal>(journal);
    GameObject& a = Visitor("a", {10, 0, 0});
    GameObject& b = Visitor("b", {12, 0, 0});
    GameObject& c = Visitor("c", {14, 0, 0});
    world.Step(2);
    c.transform().SetPosition({1, 0, 0});
    b.transform().SetPosition({0, 0, 1});
    a.transform().SetPosition({-1, 0, 0});
    world.Step(1);
    const std::vector<Collider*> visitors{ColliderOf(c), ColliderOf(a), ColliderOf(b)};
    EXPECT_EQ(journal, InIdOrder("zone enter ", visitors));
    // Staying inside, even while moving about, is no new contact.
    b.transform().SetPosition({0.5f, 0, -0.5f});
    world.Step(5);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(physics().triggerPairCount(), 3u);
    journal.clear();
    c.transform().SetPosition({14, 0, 0});
    a.transform().SetPosition({10, 0, 0});
    b.transform().SetPosition({12, 0, 0});
    world.Step(3);
    EXPECT_EQ(journal, InIdOrder("zone exit ", visitors));
    EXPECT_EQ(physics().triggerPairCount(), 0u);
    journal.clear();
    b.transform().SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter b"}));  // a new contact enters again
}

// In one step some pairs end while others begin: the events are still in pair order, exits and
// enters interleaved, not grouped by kind.
TEST_F(TriggerPairTest, EndingAndBeginningPairsOfOneStepKeepPairOrder) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {4, 2, 4}, 0, true);
    zone.gameObject().AddComponent<Journal>(journal);
    GameObject& a = Visitor("a", {10, 0, 0});
    GameObject& b = Visitor("b", {0, 0, 0});
    GameObject& c = Visitor("c", {14, 0, 0});
    world.Step(2);
    ASSERT_EQ(journal, (std::vector<std::string>{"zone enter b"}));
    journal.clear();
    c.transform().SetPosition({1, 0, 0});
    b.transform().SetPosition({12, 0, 0});
    a.transform().SetPosition({-1, 0, 0});
    world.Step(1);
    std::vector<std::string> expected = InIdOrder("zone ? ", {ColliderOf(a), ColliderOf(b), ColliderOf(c)});
    for (std::string& line : expected) line.replace(5, 1, line.back() == 'b' ? "exit" : "enter");
    EXPECT_EQ(journal, expected);
}

// Each solid part of a body is its own contact, and the body's object hears both.
TEST_F(TriggerPairTest, EachPartOfABodyIsItsOwnContact) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zone.gameObject().AddComponent<Journal>(journal);
    GameObject& carrier = Object("carrier", {10, 0, 0});
    carrier.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& left = scene().CreateGameObject("left", &carrier.transform());
    left.transform().SetLocalPosition({-0.4f, 0, 0});
    SphereCollider& leftPart = left.AddComponent<SphereCollider>(0.3f);
    GameObject& right = scene().CreateGameObject("right", &carrier.transform());
    right.transform().SetLocalPosition({0.4f, 0, 0});
    SphereCollider& rightPart = right.AddComponent<SphereCollider>(0.3f);
    world.Step(2);
    carrier.transform().SetPosition({0, 0, 0});
    world.Step(2);
    // Events of one step come in the order of the colliders' instance ids; ids reuse freed slots,
    // so that is not always the order the parts were made in.
    const auto key = [](const Collider& c) { return std::pair(c.instanceId().index, c.instanceId().generation); };
    const bool leftFirst = key(leftPart) < key(rightPart);
    EXPECT_EQ(journal, leftFirst ? (std::vector<std::string>{"zone enter left", "zone enter right"})
                                 : (std::vector<std::string>{"zone enter right", "zone enter left"}));
    EXPECT_EQ(physics().triggerPairCount(), 2u);
    // Only the right part reaches the zone now: the left contact ends alone.
    carrier.transform().SetPosition({-1.6f, 0, 0});
    world.Step(2);
    EXPECT_EQ(journal.back(), "zone exit left");
    EXPECT_EQ(physics().triggerPairCount(), 1u);
}

// The overlap test follows the true shapes, not their bounds: a turned box's bounds reach
// further than the box, and a capsule's than its rounded ends.
struct ShapeCase {
    const char* name;
    int zoneShape;  // 0 box turned 45° about y, 1 upright capsule, 2 sphere
    glm::vec3 visitorAt;
    bool touches;
};

class TriggerShapeTest : public TriggerPairTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TriggerShapeTest, TouchesOnlyWhereTheShapesMeet) {
    const ShapeCase& c = GetParam();
    GameObject& zone = Object("zone", {0, 0, 0});
    Collider* trigger = nullptr;
    switch (c.zoneShape) {
        case 0:
            zone.transform().SetEulerAngles({0, 45, 0});
            trigger = &zone.AddComponent<BoxCollider>(glm::vec3(2, 2, 2));  // corners at 1.414 on x and z
            break;
        case 1: trigger = &zone.AddComponent<CapsuleCollider>(0.5f, 2.0f); break;  // radius 0.5, ends at y = ±1
        default: trigger = &zone.AddComponent<SphereCollider>(1.0f); break;
    }
    trigger->SetIsTrigger(true);
    zone.AddComponent<Journal>(journal);
    Visitor("visitor", c.visitorAt);  // a 0.5 m box
    world.Step(2);
    EXPECT_EQ(journal.size(), c.touches ? 1u : 0u) << c.name;
    EXPECT_EQ(physics().triggerPairCount(), c.touches ? 1u : 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerShapeTest,
    ::testing::Values(ShapeCase{"box corner region, inside the turned box's bounds only", 0, {1.45f, 0, 1.45f}, false},
                      ShapeCase{"box, across the turned face", 0, {0.9f, 0, 0.9f}, true},
                      ShapeCase{"box, at its corner", 0, {1.5f, 0, 0}, true},
                      ShapeCase{"capsule, beside its side with a gap", 1, {0.8f, 0, 0}, false},
                      ShapeCase{"capsule, into its side", 1, {0.7f, 0, 0}, true},
                      ShapeCase{"capsule, off its rounded end", 1, {0.65f, 1.15f, 0}, false},
                      ShapeCase{"capsule, on its rounded end", 1, {0, 1.2f, 0}, true},
                      ShapeCase{"sphere, off its bounds' corner", 2, {1.05f, 0, 1.05f}, false},
                      ShapeCase{"sphere, into its side", 2, {1.2f, 0, 0}, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return "Case" + std::to_string(info.index); });

// Two triggers, both carried by bodies, meet once; a body's own trigger never meets its parts.
TEST_F(TriggerPairTest, TriggersOnBodiesMeetEachOtherButNotTheirOwnBody) {
    GameObject& a = Object("a", {0, 0, 0});
    a.AddComponent<Rigidbody>().SetIsKinematic(true);
    a.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));          // solid part
    a.AddComponent<SphereCollider>(0.8f).SetIsTrigger(true);  // its own sensor
    a.AddComponent<Journal>(journal);
    GameObject& b = Object("b", {5, 0, 0});
    b.AddComponent<Rigidbody>().SetIsKinematic(true);
    b.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    world.Step(3);
    EXPECT_TRUE(journal.empty());
    b.transform().SetPosition({0.9f, 0, 0});
    world.Step(2);
    // a's sensor meets b's, and a's solid box meets b's sensor: two contacts, each heard once by a.
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter b", "a enter b"}));
    EXPECT_EQ(physics().triggerPairCount(), 2u);
}

// Counts the contacts its object is in, from its own enter and exit calls.
class ContactCounter : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++touching; }
    void OnTriggerExit(Collider&) override { --touching; }
    int touching = 0;
};

// A milling crowd of trigger boxes on kinematic bodies, checked every step against a plain
// all-pairs test: the broadphase, the pair set and the events together lose no contact and
// invent none, and each object's enters minus exits is the number of contacts it is in. Most
// walkers stand still in any one step, so pairs that are looked at and pairs that keep last
// step's answer mix.
TEST_F(TriggerPairTest, ACrowdsContactsMatchAnAllPairsCheckEveryStep) {
    constexpr int kWalkers = 60;
    const glm::vec3 size{0.6f, 1, 0.6f};
    Time::SetFixedDeltaTime(TestWorld::kFrameSeconds);  // one physics step per frame (this world's clock)
    std::vector<GameObject*> crowd;
    std::vector<ContactCounter*> counters;
    for (int i = 0; i < kWalkers; ++i) {
        GameObject& go = Object("w" + std::to_string(i), {Random::Range(-4.0f, 4.0f), 0, Random::Range(-4.0f, 4.0f)});
        go.AddComponent<Rigidbody>().SetIsKinematic(true);
        go.AddComponent<BoxCollider>(size).SetIsTrigger(true);
        counters.push_back(&go.AddComponent<ContactCounter>());
        crowd.push_back(&go);
    }
    auto touches = [&](const GameObject& a, const GameObject& b) {
        const glm::vec3 d = glm::abs(a.transform().position() - b.transform().position());
        return d.x <= size.x && d.y <= size.y && d.z <= size.z;
    };
    for (int frame = 0; frame < 120; ++frame) {
        for (GameObject* go : crowd) {
            if (Random::Range(0, 3) != 0) continue;  // two in three stand still this step
            // Mostly small steps, now and then a jump across the crowd.
            const bool jump = Random::Range(0, 20) == 0;
            const glm::vec3 at = jump ? glm::vec3(Random::Range(-4.0f, 4.0f), 0, Random::Range(-4.0f, 4.0f))
                                      : go->transform().position() +
                                            glm::vec3(Random::Range(-0.1f, 0.1f), 0, Random::Range(-0.1f, 0.1f));
            go->transform().SetPosition(glm::clamp(at, glm::vec3(-4, 0, -4), glm::vec3(4, 0, 4)));
        }
        world.Step(1);
        std::size_t expected = 0;
        for (int i = 0; i < kWalkers; ++i) {
            int mine = 0;
            for (int j = 0; j < kWalkers; ++j)
                if (i != j && touches(*crowd[static_cast<std::size_t>(i)], *crowd[static_cast<std::size_t>(j)])) ++mine;
            expected += static_cast<std::size_t>(mine);
            ASSERT_EQ(counters[static_cast<std::size_t>(i)]->touching, mine) << "w" << i << " at frame " << frame;
        }
        ASSERT_EQ(physics().triggerPairCount(), expected / 2) << "frame " << frame;
    }
}

// Contacts that begin and end while neither Transform moves: the shape itself moves or grows
// (its centre, its size), or a collider goes out of the world and comes back.
TEST_F(TriggerPairTest, ContactsFollowShapeChangesWhileBothObjectsStandStill) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {1, 1, 1}, 0, true);
    zone.gameObject().AddComponent<Journal>(journal);
    GameObject& visitor = Visitor("v", {2, 0, 0});
    auto& box = *visitor.GetComponent<BoxCollider>();
    world.Step(3);
    ASSERT_TRUE(journal.empty());
    box.SetCenter({-1.4f, 0, 0});  // the box reaches into the zone
    world.Step(2);
    box.SetCenter({0, 0, 0});
    world.Step(2);
    zone.SetSize({4, 1, 1});  // the zone grows over the box
    world.Step(2);
    box.SetEnabled(false);
    world.Step(2);
    box.SetEnabled(true);
    world.Step(2);
    zone.SetSize({1, 1, 1});
    world.Step(2);
    // Switching a collider off ends its contacts without exits; switched on, it enters again.
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter v", "zone exit v", "zone enter v", "zone enter v",
                                                 "zone exit v"}));
}

}  // namespace
