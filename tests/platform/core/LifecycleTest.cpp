#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Prefab.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal as "<name>.<Hook>".
class Journal : public Behaviour {
public:
    Journal(std::vector<std::string>& journal, std::string name) : out(&journal), label(std::move(name)) {}
    std::vector<std::string>* out;
    std::string label;
    void Note(const char* hook) { out->push_back(label + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

Journal& AddJournal(GameObject& go, std::vector<std::string>& out, std::string label) {
    // Awake may run inside AddComponent, so the journal comes in through the constructor.
    return go.AddComponent<Journal>(out, std::move(label));
}

// Reads another component in Awake: it must already exist, because a build awakes everything
// only after the whole tree is made.
class NeedsSibling : public Behaviour {
public:
    bool sawSibling = false;
    void Awake() override { sawSibling = scene().FindObjectOfType<Journal>() != nullptr; }
};

}  // namespace

TEST(Lifecycle, BuildAwakesEverythingBeforeAnyOnEnableAndStartsBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the world: teardown still writes OnDisable/OnDestroy
    TestWorld world;
    Scene& scene = world.scene();
    scene.BeginBuild();
    auto& a = scene.CreateGameObject("a");
    auto& needs = a.AddComponent<NeedsSibling>();
    AddJournal(a, log, "a");
    AddJournal(scene.CreateGameObject("b"), log, "b");
    scene.EndBuild();

    EXPECT_TRUE(needs.sawSibling);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
    log.clear();
    world.Step();
    // 1/60 s is below the 0.02 s fixed step, so the first frame has no FixedUpdate.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        float fixedStep;
        int frames;
        int expectedFixedUpdates;
    };
    const Case cases[] = {
        {1.0f, 0.02f, 60, 50},   // one second of play at 50 steps a second
        {0.0f, 0.0f, 60, 0},     // paused: no physics at all
        {0.3f, 0.006f, 60, 50},  // slow motion keeps the steps per game second
        {1.0f, 1.0f / 60, 60, 60},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        TestWorld world;
        AddJournal(world.scene().CreateGameObject("x"), log, "x");
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedStep);
        world.Step(c.frames);
        int fixed = 0;
        for (auto& e : log) fixed += e == "x.FixedUpdate";
        EXPECT_NEAR(fixed, c.expectedFixedUpdates, 1) << "scale " << c.timeScale;
    }
}

TEST(Lifecycle, DeactivationDisablesSubtreeAndReactivationDoesNotAwakeOrStartAgain) {
    std::vector<std::string> log;  // outlives the world: teardown still writes OnDisable/OnDestroy
    TestWorld world;
    auto& parent = world.scene().CreateGameObject("p");
    auto& child = world.scene().CreateGameObject("c", &parent.transform());
    AddJournal(child, log, "c");
    Time::SetFixedDeltaTime(0);  // no physics steps: only the activation hooks matter here
    world.Step();
    log.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    world.Step();
    parent.SetActive(true);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST(Lifecycle, ComponentOfInactiveObjectAwakesOnlyWhenActivated) {
    std::vector<std::string> log;  // outlives the world: teardown still writes OnDisable/OnDestroy
    TestWorld world;
    auto& go = world.scene().CreateGameObject("late");
    go.SetActive(false);
    AddJournal(go, log, "late");
    world.Step(3);
    EXPECT_TRUE(log.empty());
    go.SetActive(true);
    world.Step();
    EXPECT_EQ(
        log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, DisabledBehaviourAwakesButDoesNotStartUntilEnabled) {
    std::vector<std::string> log;  // outlives the world: teardown still writes OnDisable/OnDestroy
    TestWorld world;
    auto& go = world.scene().CreateGameObject("x");
    world.scene().BeginBuild();
    auto& j = AddJournal(go, log, "x");
    j.SetEnabled(false);
    world.scene().EndBuild();
    world.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"x.Awake"}));
    j.SetEnabled(true);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToFrameEndAndRefsGoNull) {
    std::vector<std::string> log;  // outlives the world: teardown still writes OnDisable/OnDestroy
    TestWorld world;
    auto& parent = world.scene().CreateGameObject("p");
    auto& child = world.scene().CreateGameObject("c", &parent.transform());
    auto& journal = AddJournal(child, log, "c");
    Ref<GameObject> parentRef(&parent);
    Ref<Journal> journalRef(&journal);
    world.Step();
    log.clear();

    Destroy(&parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(journal.isDestroyed());
    world.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(journalRef);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(world.scene().objectCount(), 0u);
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    std::vector<std::string> log;  // outlives the world: teardown still writes OnDisable/OnDestroy
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Error, "cannot be destroyed on its own");
    auto& go = world.scene().CreateGameObject("x");
    auto& j = AddJournal(go, log, "x");
    world.Step();
    Destroy(&j);
    Destroy(&go.transform());  // refused: a Transform goes only with its object
    world.Step();
    EXPECT_EQ(go.GetComponent<Journal>(), nullptr);
    EXPECT_EQ(world.scene().objectCount(), 1u);
    EXPECT_TRUE(world.log().Contains("cannot be destroyed on its own", LogLevel::Error));
}

TEST(Lifecycle, DelayedDestroyWaitsScaledTime) {
    TestWorld world;
    auto& go = world.scene().CreateGameObject("x");
    Ref<GameObject> ref(&go);
    world.scene().Destroy(go, 0.5f);
    world.StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, InstantiateBuildsTreeFromPrefabAndAwakesItWhole) {
    std::vector<std::string> log;  // outlives the world: teardown still writes OnDisable/OnDestroy
    TestWorld world;
    Prefab prefab(
        "Enemy",
        [&](GameObject& root) {
            root.SetTag("Enemy");
            auto& body = root.scene().CreateGameObject("Body", &root.transform());
            body.transform().SetLocalPosition({0, 1, 0});
            AddJournal(root, log, "root");
            AddJournal(body, log, "body");
        },
        QuaternionMath::Euler({0, 90, 0}), glm::vec3(2));

    GameObject* made = Instantiate(prefab, {5, 0, 0}, prefab.rotation());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->tag(), "Enemy");
    EXPECT_EQ(made->transform().childCount(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "body.Awake", "root.OnEnable", "body.OnEnable"}));
    // The child sits 1 up in local space, scaled by 2.
    glm::vec3 bodyPos = made->transform().GetChild(0)->position();
    EXPECT_NEAR(bodyPos.x, 5, 1e-4);
    EXPECT_NEAR(bodyPos.y, 2, 1e-4);
    EXPECT_NEAR(made->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_NE(made->GetComponentInChildren<Journal>(), nullptr);
    EXPECT_EQ(made->GetComponentsInChildren<Journal>().size(), 2u);
}

TEST(Lifecycle, FindsSkipInactiveUnlessAsked) {
    std::vector<std::string> log;  // outlives the world: teardown still writes OnDisable/OnDestroy
    TestWorld world;
    auto& hidden = world.scene().CreateGameObject("hidden");
    AddJournal(hidden, log, "h");
    hidden.SetActive(false);
    EXPECT_EQ(world.scene().FindObjectOfType<Journal>(), nullptr);
    EXPECT_NE(world.scene().FindObjectOfType<Journal>(true), nullptr);
    EXPECT_EQ(world.scene().Find("hidden"), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(world.scene().Find("hidden"), &hidden);
}
