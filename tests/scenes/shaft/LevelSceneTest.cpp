#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "character/AudioManager.h"
#include "character/BulletFactory.h"
#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/CharacterTrigger.h"
#include "character/GunController.h"
#include "character/SkillCardPanel.h"
#include "currencies/CurrenciesHandler.h"
#include "currencies/GemController.h"
#include "enemies/ElevatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyType.h"
#include "enemies/ObjectPooler.h"
#include "level/FillLoader.h"
#include "level/InGameUI.h"
#include "level/NumberSetter.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/AnalyticsEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/LevelAnimations.h"
#include "scenes/shaft/LevelEnemies.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/shaft/LevelPickups.h"
#include "scenes/shaft/LevelProjectiles.h"
#include "scenes/shaft/LevelScene.h"
#include "scenes/shaft/LevelTables.h"
#include "scenes/shaft/LevelWorld.h"

using namespace engine;
using game::InGameUI;
using game::SaveLoadManager;
using game::scenes::LevelTables;
using game::scenes::ShaftLayout;

namespace {

class LevelSceneTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { game::scenes::RegisterLevelScenes(); }
    void TearDown() override { SceneManager::UnregisterAll(); }
};

template <class T>
int CountOf(Scene& scene) {
    return static_cast<int>(scene.FindObjectsOfType<T>(true).size());
}

GameObject* FindByName(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root.gameObject();
    for (int i = 0; i < root.childCount(); ++i)
        if (GameObject* found = FindByName(*root.GetChild(i), name)) return found;
    return nullptr;
}

GameObject* FindInScene(Scene& scene, const std::string& name) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (GameObject* found = FindByName(root->transform(), name)) return found;
    return nullptr;
}

}  // namespace

// What a player meets in every shaft: one of each driver, the world wired into the level driver.
TEST_P(LevelSceneTest, BuildsEveryPartTheLevelDriverNeeds) {
    TestWorld world;
    SaveLoadManager::SetLastPlayedLevel(GetParam());  // so the driver does not reopen scene 1
    ASSERT_TRUE(world.LoadScene(GetParam()));
    world.Step(3);
    Scene& scene = world.scene();
    EXPECT_EQ(CountOf<InGameUI>(scene), 1);
    EXPECT_EQ(CountOf<game::EnemySpawner>(scene), 1);
    EXPECT_EQ(CountOf<game::ElevatorController>(scene), 1);
    EXPECT_EQ(CountOf<game::CharacterBehavior>(scene), 1);
    EXPECT_EQ(CountOf<game::AudioManager>(scene), 1);
    EXPECT_EQ(CountOf<game::ObjectPooler>(scene), 1);
    EXPECT_EQ(CountOf<game::BulletFactory>(scene), 1);
    EXPECT_EQ(CountOf<game::NumberSetter>(scene), 1);

    InGameUI* ui = scene.FindObjectOfType<InGameUI>(true);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->levelCountOfGame, 3);
    EXPECT_EQ(ui->waveCount, LevelTables::kWaveCount);
    EXPECT_EQ(ui->incrementalPrices.size(), 16u);
    ASSERT_EQ(ui->elevatorAreas.size(), 2u);
    for (const auto& area : ui->elevatorAreas) {
        ASSERT_TRUE(area);
        EXPECT_TRUE(area->HasParameter("open"));
        EXPECT_TRUE(area->HasParameter("close"));
    }
    ASSERT_EQ(ui->cameras.size(), 2u);
    EXPECT_TRUE(ui->cameras[0] && ui->cameras[0]->activeSelf()) << "the floor camera is live before a ride";
    EXPECT_TRUE(ui->cameras[1] && !ui->cameras[1]->activeSelf());
    EXPECT_TRUE(ui->GemsP);
    EXPECT_GE(ui->upgradeParticles.size(), 3u);

    // The zones: tagged, on a zone with a gauge that starts empty.
    for (const char* tag : {"StartLevel", "ShopArea"}) {
        GameObject* zone = scene.FindWithTag(tag);
        ASSERT_NE(zone, nullptr) << tag;
        auto* loader = zone->GetComponent<game::FillLoader>();
        ASSERT_NE(loader, nullptr) << tag;
        EXPECT_TRUE(loader->slider) << tag;
    }
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelSceneTest, ::testing::Values(1, 2, 3));

TEST(LevelLookTest, EachShaftHasItsOwnLookAndABadIndexFallsBackWithAWarning) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "LevelLookFor: no look for scene 7");
    const auto& a = game::scenes::LevelLookFor(1);
    const auto& b = game::scenes::LevelLookFor(2);
    const auto& c = game::scenes::LevelLookFor(3);
    EXPECT_NE(std::string(a.name), b.name);
    EXPECT_NE(std::string(b.name), c.name);
    EXPECT_TRUE(a.wallPattern != b.wallPattern || a.wall.r != b.wall.r);
    EXPECT_TRUE(b.fog.g != c.fog.g);
    EXPECT_EQ(&game::scenes::LevelLookFor(7), &a);
    EXPECT_TRUE(world.log().Contains("no look for scene 7"));
}

TEST(LevelTablesTest, EveryLevelCarriesEnoughWavesEachWithSomeoneToKill) {
    for (const auto& table : {LevelTables::Levels(), LevelTables::LoopGroups()}) {
        ASSERT_EQ(table.size(), 4u);
        for (const auto& level : table) {
            // The spawner counts five groups for the meter and the driver plays waveCount.
            ASSERT_GE(level.groups.size(), static_cast<std::size_t>(std::max(5, LevelTables::kWaveCount)));
            for (const auto& g : level.groups) {
                EXPECT_GE(g.TotalCount() + (g.boss ? 1 : 0), 1) << "a wave closes only through deaths";
                EXPECT_GE(g.groupSize, 1);
                EXPECT_GE(g.healt, 5);
                EXPECT_GT(g.spawnDelay, 0);
                if (g.boss) {
                    EXPECT_GE(g.bossRoad, 0);
                    EXPECT_LE(g.bossRoad, 4);
                    EXPECT_GT(g.bossHealth, 0);
                }
            }
        }
    }
    // Later levels are harder than the first: more enemies and more health.
    const auto levels = LevelTables::Levels();
    const auto total = [](const game::EnemySpawner::Levels& l) {
        int n = 0;
        for (const auto& g : l.groups) n += g.TotalCount();
        return n;
    };
    for (int i = 1; i < 4; ++i) {
        EXPECT_GT(total(levels[i]), total(levels[i - 1]));
        EXPECT_GT(levels[i].groups[0].healt, levels[i - 1].groups[0].healt);
    }
}

TEST(LevelTablesTest, PricesRiseOverSixteenLevelsAndTheGunSkillsFollowTheirLayout) {
    const std::vector<int> prices = LevelTables::IncrementalPrices();
    ASSERT_EQ(prices.size(), 16u);
    for (std::size_t i = 1; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]) << i;

    const auto skills = LevelTables::GunSkills();
    ASSERT_EQ(skills.size(), 5u);
    EXPECT_EQ(skills[0].bulletType, game::BulletState::DoubleShot);
    EXPECT_EQ(skills[1].bulletType, game::BulletState::Diagonal);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(skills[i].cooldown2BaseValue, 10);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(skills[i].bulletType, game::BulletState::GrenadeShot);
        EXPECT_EQ(skills[i].templateIndex, 3 + i) << "a grenade reads its level from skill templateIndex - 3";
        EXPECT_GT(skills[i].cooldown, 0);
    }
}

TEST(LevelEnemiesTest, TemplateShowsTheBodyAndColourOfEveryLevelWithItsEffects) {
    TestWorld world;
    GameObject* enemy = Instantiate(game::scenes::LevelEnemies::EnemyTemplate(false), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(enemy->transform().childCount(), 4);
    auto* type = enemy->GetComponent<game::EnemyType>();
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->enemyMats.size(), 3u);
    struct Case {
        int level, body, colour;
    };
    for (Case c : {Case{1, 0, 0}, Case{2, 0, 1}, Case{3, 1, 2}, Case{4, 1, 0}, Case{7, 2, 0}, Case{9, 3, 2}}) {
        type->SetEnemyType(c.level);
        Transform* body = enemy->transform().GetChild(c.body);
        EXPECT_TRUE(body->gameObject().activeSelf()) << c.level;
        EXPECT_EQ(type->GetDefaultMaterial(), type->enemyMats[static_cast<std::size_t>(c.colour)]) << c.level;
        Transform* effects = body->GetChild(body->childCount() - 1);
        ASSERT_EQ(effects->childCount(), 2) << "burning and freezing";
        EXPECT_FALSE(effects->GetChild(0)->gameObject().activeSelf());
        EXPECT_NE(body->gameObject().GetComponent<Animator>(), nullptr);
        type->ResetEnemy();
    }
    auto* controller = enemy->GetComponent<game::EnemyController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->enemymats[1] && controller->enemymats[2]);
    for (const auto& effect : controller->deadParticles) EXPECT_TRUE(effect.valid());
}

TEST(LevelPoolsTest, PoolsCoverTheLargestWaveAndEveryProjectileTemplateExists) {
    TestWorld world;
    game::scenes::RegisterLevelScenes();
    SaveLoadManager::SetLastPlayedLevel(1);
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(1);
    auto* pooler = world.scene().FindObjectOfType<game::ObjectPooler>(true);
    ASSERT_NE(pooler, nullptr);
    EXPECT_GE(pooler->poolDictionary[game::ObjectPooler::ObjectType::Enemy].size(),
              static_cast<std::size_t>(LevelTables::LargestWave()));
    EXPECT_GE(pooler->poolDictionary[game::ObjectPooler::ObjectType::Boss].size(), 1u);
    auto* factory = world.scene().FindObjectOfType<game::BulletFactory>(true);
    ASSERT_NE(factory, nullptr);
    ASSERT_EQ(factory->bulletTemplates.size(),
              static_cast<std::size_t>(game::scenes::LevelProjectiles::kTemplateCount));
    for (const auto& list : factory->bulletPool)
        EXPECT_EQ(list.size(), static_cast<std::size_t>(factory->initialPoolSize));
    SceneManager::UnregisterAll();
}

// The ride: "Start" streams the shaft down past the floor, "ElevatorSpeed" scales the stream
// and "End" brings it to rest.
TEST(LevelElevatorTest, StartStreamsTheShaftSpeedScalesItAndEndStopsIt) {
    TestWorld world;
    game::scenes::RegisterLevelScenes();
    SaveLoadManager::SetLastPlayedLevel(1);
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(2);
    auto* elevator = world.scene().FindObjectOfType<game::ElevatorController>(true);
    ASSERT_NE(elevator, nullptr);
    GameObject* shaft = FindInScene(world.scene(), "Shaft");
    ASSERT_NE(shaft, nullptr);
    const auto shaftY = [shaft] { return shaft->transform().localPosition().y; };
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(shaftY(), 0.0f) << "parked: nothing moves";

    elevator->ChangeState("Start", 1);
    elevator->ChangeState("Speed", 1);
    world.Step(2);
    const float y0 = shaftY();
    world.StepSeconds(0.5f);
    const float slow = y0 - shaftY();
    // 4 m/s at speed 1, within a frame's worth of motion.
    EXPECT_NEAR(slow,
                0.5f * game::scenes::LevelAnimations::kStoreyHeight / game::scenes::LevelAnimations::kRideCycleSeconds,
                0.15f);

    elevator->ChangeState("Speed", 2);
    world.Step(1);
    const float y1 = shaftY();
    world.StepSeconds(0.25f);
    EXPECT_NEAR(y1 - shaftY(), slow, 0.15f) << "twice the speed covers the same ground in half the time";

    elevator->ChangeState("Stop", 1);
    world.StepSeconds(5.0f);
    const float rest = shaftY();
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(shaftY(), rest) << "stopped at a floor";
    SceneManager::UnregisterAll();
}

namespace {

// Drives the scene like a new player: taps to start, drags the stick until the character stands
// on the start zone, then lets go and only watches; picks the first card whenever the level-up
// panel asks. Returns false when the character dies or the ride does not end in time.
class StandingPlayer {
public:
    explicit StandingPlayer(TestWorld& world) : world_(world) {}

    bool PlayFirstRide(int maxSeconds) {
        Scene& scene = world_.scene();
        InGameUI* ui = scene.FindObjectOfType<InGameUI>(true);
        auto* hub = scene.FindObjectOfType<game::CharacterBehavior>(true);
        auto* stick = scene.FindObjectOfType<Joystick>(true);
        if (!ui || !hub || !stick) return false;
        world_.input().Tap({270, 480});  // the tap-to-start panel covers the screen
        world_.Step(3);
        if (!ui->levelStarted) return false;

        // Walk to the start zone through the joystick: press in its zone, push towards the zone.
        const glm::vec2 base = stick->zone()->ScreenRect().center();
        world_.input().Press(base);
        world_.Step(1);
        for (int frame = 0; frame < 600; ++frame) {
            const glm::vec3 p = hub->transform().position();
            glm::vec2 to(ShaftLayout::kStartZone.x - p.x, ShaftLayout::kStartZone.z - p.z);
            if (glm::length(to) < 0.15f) break;
            to = glm::normalize(to) * 60.0f;  // pixels: a full push of the knob
            world_.input().Move(base + to);
            world_.Step(1);
        }
        world_.input().Release();
        world_.Step(1);
        const glm::vec3 stood = hub->transform().position();
        if (glm::length(glm::vec2(stood.x - ShaftLayout::kStartZone.x, stood.z - ShaftLayout::kStartZone.z)) > 0.5f)
            return false;  // the walk did not reach the zone

        const int startLevel = SaveLoadManager::GetFakeLevel();
        auto* combat = scene.FindObjectOfType<game::CharacterCombat>(true);
        for (int frame = 0; frame < maxSeconds * 60; ++frame) {
            if (SaveLoadManager::GetFakeLevel() > startLevel) return true;
            if (!combat || combat->dead || ui->levelFailed) return false;
            PickCardIfAsked(*ui);
            world_.Step(1);
        }
        return false;
    }

private:
    void PickCardIfAsked(InGameUI& ui) {
        GameObject* panel = ui.skillPanel.get();
        if (!panel || !panel->activeInHierarchy() || cooldown_-- > 0) return;
        for (Button* button : panel->GetComponentsInChildren<Button>()) {
            if (auto* rect = button->gameObject().GetComponent<RectTransform>()) {
                world_.input().Tap(rect->ScreenRect().center());
                cooldown_ = 90;
                return;
            }
        }
    }

    TestWorld& world_;
    int cooldown_ = 0;
};

}  // namespace

TEST(LevelFirstRideTest, ANewPlayerWhoOnlyStandsOnTheStartZoneWinsTheFirstRide) {
    TestWorld world;
    game::scenes::RegisterLevelScenes();
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(2);
    ASSERT_EQ(SaveLoadManager::GetFakeLevel(), 1);
    StandingPlayer player(world);
    EXPECT_TRUE(player.PlayFirstRide(180)) << "level " << SaveLoadManager::GetFakeLevel();
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 2);
    auto* combat = world.scene().FindObjectOfType<game::CharacterCombat>(true);
    ASSERT_NE(combat, nullptr);
    EXPECT_FALSE(combat->dead);
    // Every enemy of level 1 was shot: each kill pays at least two coins.
    const auto levels = LevelTables::Levels();
    int levelOneEnemies = 0;
    for (const auto& g : levels[0].groups) levelOneEnemies += g.TotalCount();
    EXPECT_GE(game::CurrenciesHandler::GetInstance()->GetAmount(game::CurrencyTypes::Coins), 2 * levelOneEnemies);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    SceneManager::UnregisterAll();
}

namespace {

// A balance session: the character stands on the start zone from the first frame (rides follow
// one another), takes the first card of every level-up and, when `shop` is set, buys whatever
// it can afford at every floor. Stops at `untilLevel` or at the first failure.
struct BalanceRun {
    bool failed = false;
    int levelReached = 0;
};

BalanceRun PlayBalance(TestWorld& world, int untilLevel, bool shop, int maxSeconds) {
    BalanceRun run;
    Scene& scene = world.scene();
    InGameUI* ui = scene.FindObjectOfType<InGameUI>(true);
    auto* hub = scene.FindObjectOfType<game::CharacterBehavior>(true);
    if (!ui || !hub) return run;
    hub->transform().SetPosition(ShaftLayout::kStartZone);
    ui->StartLevel();
    bool wasFighting = false;
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
        world.Step();
        run.levelReached = SaveLoadManager::GetFakeLevel();
        if (ui->levelFailed) {
            run.failed = true;
            return run;
        }
        if (run.levelReached >= untilLevel) return run;
        GameObject* panel = ui->skillPanel.get();
        if (panel && panel->activeInHierarchy() && frame % 30 == 0) {
            const auto buttons = panel->GetComponentsInChildren<Button>();
            if (!buttons.empty()) buttons[0]->onClick.Invoke();
        }
        if (shop && wasFighting && !ui->onFight)
            for (int k = 0; k < 24; ++k) ui->BuyIncremental(k % 3);
        wasFighting = ui->onFight;
    }
    return run;
}

}  // namespace

// Cards alone (one for every level-up) carry a player through the first two levels and no
// further: the third (the first boss) is lost. Every build plays this the same way.
TEST(LevelBalanceTest, WithoutTheShopTheThirdLevelIsLost) {
    TestWorld world;
    game::scenes::RegisterLevelScenes();
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(2);
    const BalanceRun run = PlayBalance(world, 5, false, 500);
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.levelReached, 3);
    SceneManager::UnregisterAll();
}

// The same player who also spends the ride's coins at every floor gets past the third level.
TEST(LevelBalanceTest, BuyingAtEveryFloorCarriesThePlayerPastTheThirdLevel) {
    TestWorld world;
    game::scenes::RegisterLevelScenes();
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(2);
    const BalanceRun run = PlayBalance(world, 4, true, 400);
    EXPECT_FALSE(run.failed) << "failed at level " << run.levelReached;
    EXPECT_EQ(run.levelReached, 4);
    EXPECT_GT(SaveLoadManager::GetIncrementalLevel(0), 0);
    SceneManager::UnregisterAll();
}

// With every incremental at 15 (and enemies hitting every second from gun level 11 on), the
// four loop entries are each cleared from a fresh scene's skills.
TEST(LevelBalanceTest, AFullShopClearsEveryLoopLevel) {
    TestWorld world;
    game::scenes::RegisterLevelScenes();
    while (SaveLoadManager::GetFakeLevel() < 5) SaveLoadManager::IncreaseFakeLevel();
    for (int id = 0; id < 3; ++id)
        for (int i = 0; i < SaveLoadManager::kMaxIncrementalLevel; ++i) SaveLoadManager::IncreaseIncrementalLevel(id);
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(2);
    const BalanceRun run = PlayBalance(world, 9, false, 400);
    EXPECT_FALSE(run.failed) << "failed at level " << run.levelReached;
    EXPECT_EQ(run.levelReached, 9);
    SceneManager::UnregisterAll();
}

// A gem that lands stops being simulated; one that starts flying to the character is moved by
// hand only; a collected gem falls again when it is dropped anew.
TEST(LevelGemTest, ALandedGemRestsAFlyingOneIsCarriedAndACollectedOneFallsAgain) {
    TestWorld world;
    Scene& scene = world.scene();
    scene.BeginBuild();
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.25f, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 0.5f, 10});
    GameObject& target = scene.CreateGameObject("Character");
    target.transform().SetPosition({3, 0, 0});
    scene.EndBuild();
    const engine::Prefab gem = game::scenes::LevelPickups::GemTemplate();
    GameObject* landing = Instantiate(gem, {0, 1.0f, 0}, glm::quat(1, 0, 0, 0));
    GameObject* flying = Instantiate(gem, {-2, 3.0f, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(landing && flying);
    auto* landingBody = landing->GetComponent<Rigidbody>();
    auto* flyingBody = flying->GetComponent<Rigidbody>();
    world.Step(1);
    EXPECT_FALSE(landingBody->isKinematic()) << "falls first";
    game::GemController::Pull(*flying, target.transform());
    world.Step(1);
    EXPECT_TRUE(flyingBody->isKinematic()) << "a flight is carried, not simulated";
    world.StepSeconds(2.0f);
    EXPECT_TRUE(landingBody->isKinematic()) << "lying still on the floor";
    EXPECT_NEAR(landing->transform().position().y, 0.1f, 0.1f);
    EXPECT_NEAR(landing->transform().position().x, 0.0f, 0.3f);

    landing->SetActive(false);  // collected
    EXPECT_FALSE(landingBody->isKinematic());
    landing->transform().SetPosition({0, 2.0f, 0});
    landing->SetActive(true);  // dropped again
    world.StepSeconds(0.2f);
    EXPECT_LT(landing->transform().position().y, 1.9f) << "falls again";
}

namespace {

// The authored scene after its first ride: the character stood on the start pad the whole ride,
// the floor has opened again and the start gauge is filling under it.
struct AfterFirstRide {
    TestWorld world;
    InGameUI* ui = nullptr;
    game::CharacterBehavior* hub = nullptr;
    Joystick* stick = nullptr;
    game::FillLoader* start = nullptr;

    bool Reach() {
        game::scenes::RegisterLevelScenes();
        if (!world.LoadScene(1)) return false;
        world.Step(2);
        Scene& scene = world.scene();
        ui = scene.FindObjectOfType<InGameUI>(true);
        hub = scene.FindObjectOfType<game::CharacterBehavior>(true);
        stick = scene.FindObjectOfType<Joystick>(true);
        GameObject* zone = scene.FindWithTag("StartLevel");
        start = zone ? zone->GetComponent<game::FillLoader>() : nullptr;
        if (!ui || !hub || !stick || !start) return false;
        hub->transform().SetPosition(ShaftLayout::kStartZone);
        world.input().Tap({270, 480});  // tap to start
        bool rode = false;
        for (int frame = 0; frame < 240 * 60; ++frame) {
            world.Step();
            PickCardIfAsked();
            rode = rode || ui->onFight;
            if (rode && !ui->onFight && start->isActiveAndEnabled() && start->currentTime > 0.5f) return true;
            if (ui->levelFailed) return false;
        }
        return false;
    }
    void PickCardIfAsked() {
        if (!ui->skillPanel->activeInHierarchy() || Time::frameCount() % 30 != 0) return;
        const auto buttons = ui->skillPanel->GetComponentsInChildren<Button>();
        if (!buttons.empty()) buttons[0]->onClick.Invoke();
    }
    // Enough gems for the next character level, as the floor's gems flying in would bring.
    void LevelUp() {
        auto* ledger = game::CurrenciesHandler::GetInstance();
        ledger->UpdateCurrency(ui->neededLevelXp, game::CurrencyTypes::Gem, false, false);
        ui->UpdateXpBar();
    }
    bool StepUntilCards(int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (ui->skillPanel->activeInHierarchy() && Time::timeScale() == 0 && FirstCard()) return true;
            world.Step();
        }
        return false;
    }
    RectTransform* FirstCard() {
        for (Button* button : ui->skillPanel->GetComponentsInChildren<Button>())
            if (auto* rect = button->gameObject().GetComponent<RectTransform>()) return rect;
        return nullptr;
    }
    float DistanceToShop() const {
        const glm::vec3 p = hub->transform().position();
        return glm::length(glm::vec2(p.x - ShaftLayout::kShopZone.x, p.z - ShaftLayout::kShopZone.z));
    }
};

}  // namespace

// A player who stood on START through the ride picks the level-up card and at once drags toward
// the shop: the drag moves the character off the pad, and the start gauge did not creep on while
// the card panel held the game, so the shop is reached instead of the next ride.
TEST(LevelShopReachTest, TheFirstDragAfterTheCardsMovesTheCharacterAndTheRideWaits) {
    AfterFirstRide s;
    ASSERT_TRUE(s.Reach());
    s.LevelUp();
    const float gaugeAtLevelUp = s.start->currentTime;
    ASSERT_TRUE(s.StepUntilCards());
    EXPECT_FLOAT_EQ(s.start->currentTime, gaugeAtLevelUp) << "the slow motion toward the cards holds the gauge";

    s.world.input().Tap(s.FirstCard()->ScreenRect().center());
    s.world.Step(12);  // 0.2 s later, while the panel still shows the picked card
    const glm::vec2 base(270, 300);
    const float before = s.DistanceToShop();
    // The floor camera looks down the shaft: screen x is world x, screen y is world z.
    const glm::vec2 towardShop =
        glm::normalize(glm::vec2(ShaftLayout::kShopZone.x - ShaftLayout::kStartZone.x,
                                 ShaftLayout::kShopZone.z - ShaftLayout::kStartZone.z)) * 60.0f;
    s.world.input().Press(base);
    for (int frame = 0; frame < 90; ++frame) {  // a 1.5 s drag toward the shop
        s.world.input().Move(base + towardShop * std::min(1.0f, frame / 10.0f));
        s.world.Step();
        EXPECT_FALSE(s.ui->onFight) << "frame " << frame;
    }
    EXPECT_FALSE(s.ui->skillPanel->activeInHierarchy());
    EXPECT_TRUE(s.stick->isHeld()) << "the stick took the press once the panel closed";
    EXPECT_LT(s.DistanceToShop(), before - 1.0f) << "the character walked toward the shop";
    s.world.input().Release();
    s.world.Step();
    SceneManager::UnregisterAll();
}

// Two level-ups inside one slow motion (the floor's gems fly in together): two card choices, one
// after the other, each raising one skill; the level bar and the cards agree.
TEST(LevelShopReachTest, TwoLevelUpsTogetherOfferTwoCardChoices) {
    AfterFirstRide s;
    ASSERT_TRUE(s.Reach());
    int before = 0;
    for (int slot : s.ui->characterSkillLevels) before += slot;
    const int levelBefore = s.ui->level;
    s.LevelUp();
    s.world.Step(10);
    s.LevelUp();
    EXPECT_EQ(s.ui->level, levelBefore + 2);
    for (int choice = 0; choice < 2; ++choice) {
        ASSERT_TRUE(s.StepUntilCards()) << "choice " << choice;
        s.world.input().Tap(s.FirstCard()->ScreenRect().center());
        s.world.StepSeconds(0.6f);
    }
    int after = 0;
    for (int slot : s.ui->characterSkillLevels) after += slot;
    EXPECT_EQ(after, before + 2) << "one card per level-up";
    s.world.StepSeconds(3);
    EXPECT_FALSE(s.ui->skillPanel->activeInHierarchy());
    SceneManager::UnregisterAll();
}

// The ring under the enemy the gun aims at: it follows the auto-aim's choice and never stays
// under a dead enemy.
TEST(LevelTargetMarkerTest, TheRingSitsUnderTheAimedEnemyAndLeavesItWhenItDies) {
    TestWorld world;
    game::scenes::RegisterLevelScenes();
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(2);
    Scene& scene = world.scene();
    auto* ui = scene.FindObjectOfType<InGameUI>(true);
    auto* senses = scene.FindObjectOfType<game::CharacterTrigger>(true);
    GameObject* ring = FindInScene(scene, "TargetMarker");
    ASSERT_TRUE(ui && senses && ring);
    ring = &ring->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(ring->activeSelf()) << "no target on the floor";
    senses->transform().SetPosition(ShaftLayout::kStartZone);
    ui->StartLevel();
    GameObject* target = nullptr;
    for (int frame = 0; frame < 30 * 60 && !target; ++frame) {
        world.Step();
        target = senses->nearestEnemy.get();
    }
    ASSERT_NE(target, nullptr) << "the first wave came within 30 s";
    world.Step();
    target = senses->nearestEnemy.get();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(ring->activeInHierarchy());
    const glm::vec3 at = target->transform().position(), marked = ring->transform().position();
    EXPECT_NEAR(marked.x, at.x, 1e-3f);
    EXPECT_NEAR(marked.z, at.z, 1e-3f);
    EXPECT_NEAR(marked.y, at.y, 0.1f) << "at its feet";

    target->GetComponent<game::EnemyController>()->TakeHit(100000);
    world.Step(2);
    GameObject* next = senses->nearestEnemy.get();
    if (ring->activeInHierarchy()) {
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, target);
        EXPECT_NEAR(ring->transform().position().x, next->transform().position().x, 1e-3f);
    }
    SceneManager::UnregisterAll();
}

namespace {

int EventsOf(TestWorld& world, AnalyticsEventKind kind) {
    int n = 0;
    for (const auto& e : world.analytics().events) n += e.kind == kind ? 1 : 0;
    return n;
}

// The developer key C, as a player with --dev presses it.
void PressComplete(TestWorld& world) {
    DeveloperMode::SetEnabled(true);
    world.input().PressKey(KeyCode::C);
    world.Step();
    DeveloperMode::SetEnabled(false);
}

}  // namespace

// The level-complete screen is left only by NEXT. Completed in the middle of a hard ride, the
// enemies still on the floor go on hitting and kill the character a few seconds later: that death
// must not cover the screen with LEVEL FAILED, send a failure or reset the skills.
TEST(LevelEndTest, TheCompleteScreenStaysWhenTheCharacterDiesUnderIt) {
    TestWorld world;
    game::scenes::RegisterLevelScenes();
    for (int i = 1; i < 8; ++i) SaveLoadManager::IncreaseFakeLevel();  // level 8, an unarmed save
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(2);
    Scene& scene = world.scene();
    auto* ui = scene.FindObjectOfType<InGameUI>(true);
    auto* hub = scene.FindObjectOfType<game::CharacterBehavior>(true);
    auto* combat = scene.FindObjectOfType<game::CharacterCombat>(true);
    ASSERT_TRUE(ui && hub && combat);
    hub->transform().SetPosition(ShaftLayout::kStartZone);
    ui->StartLevel();
    for (int frame = 0; frame < 60 * 60 && combat->characterHealth >= combat->characterMaxHealth; ++frame) {
        world.Step();
        if (ui->skillPanel->activeInHierarchy())
            ui->skillPanel->GetComponentsInChildren<Button>().front()->onClick.Invoke();
    }
    ASSERT_LT(combat->characterHealth, combat->characterMaxHealth) << "the enemies reached the character";
    SaveLoadManager::SetSkillLevel(0, 2);  // a skill the level earned

    PressComplete(world);
    for (int frame = 0; frame < 40 * 60 && !combat->dead; ++frame) world.Step();
    ASSERT_TRUE(combat->dead) << "the enemies on the floor killed the character after the completion";
    world.StepSeconds(2.0f);
    EXPECT_TRUE(ui->levelCompletePanel->activeInHierarchy());
    EXPECT_FALSE(ui->levelFailPanel->activeInHierarchy());
    EXPECT_FALSE(ui->levelFailed);
    EXPECT_EQ(EventsOf(world, AnalyticsEventKind::LevelCompleted), 1);
    EXPECT_EQ(EventsOf(world, AnalyticsEventKind::LevelFailed), 0);
    EXPECT_EQ(SaveLoadManager::GetSkillLevel(0), 2);
    EXPECT_EQ(ui->prizeMoneyText->text(), "+" + std::to_string(ui->levelEndPrizeMoney));

    ui->LoadNextLevel();
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 9);
    EXPECT_TRUE(ui->isLoading);
    SceneManager::UnregisterAll();
}

// Whatever is under way when the level ends, the end's own panel is the one on top, and the game
// is not left frozen under it: a failure is not completed over, a completion is not failed over,
// and a level-up's slow motion that the completion cuts into offers no card out of reach.
TEST(LevelEndTest, AnEndedLevelKeepsItsOwnPanelOnTop) {
    enum class Before { Nothing, Failure, LevelUp };
    struct Case {
        const char* name;
        Before before;
        bool dieAfter;  // the character dies under the complete panel and gems for a level-up land
        bool completeShown, failShown;
    };
    for (const Case& c : {Case{"a completion, then a death", Before::Nothing, true, true, false},
                          Case{"completing a failed level", Before::Failure, false, false, true},
                          Case{"completing during a level-up", Before::LevelUp, false, true, false}}) {
        TestWorld world;
        game::scenes::RegisterLevelScenes();
        ASSERT_TRUE(world.LoadScene(1));
        world.Step(2);
        auto* ui = world.scene().FindObjectOfType<InGameUI>(true);
        ASSERT_NE(ui, nullptr);
        ui->StartLevel();
        world.Step(2);
        if (c.before == Before::Failure) {
            ui->StartCoroutine(ui->LevelFail());
            world.StepSeconds(0.5f);
        } else if (c.before == Before::LevelUp) {
            game::CurrenciesHandler::GetInstance()->UpdateCurrency(ui->neededLevelXp, game::CurrencyTypes::Gem, false,
                                                                   false);
            ui->UpdateXpBar();
            world.StepSeconds(1.2f);  // the slow motion has begun
            ASSERT_LT(Time::timeScale(), 1.0f) << c.name;
        }
        PressComplete(world);
        world.StepSeconds(0.5f);
        if (c.dieAfter) {
            ui->StartCoroutine(ui->LevelFail());
            game::CurrenciesHandler::GetInstance()->UpdateCurrency(ui->neededLevelXp, game::CurrencyTypes::Gem, false,
                                                                   false);
            ui->UpdateXpBar();
        }
        world.StepSeconds(3.0f);
        EXPECT_EQ(ui->levelCompletePanel->activeInHierarchy(), c.completeShown) << c.name;
        EXPECT_EQ(ui->levelFailPanel->activeInHierarchy(), c.failShown) << c.name;
        EXPECT_FALSE(ui->skillPanel->activeInHierarchy()) << c.name;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << c.name;
        EXPECT_EQ(EventsOf(world, AnalyticsEventKind::LevelCompleted), c.completeShown ? 1 : 0) << c.name;
        EXPECT_EQ(EventsOf(world, AnalyticsEventKind::LevelFailed), c.failShown ? 1 : 0) << c.name;
        if (c.completeShown) {
            EXPECT_EQ(ui->prizeMoneyText->text(), "+" + std::to_string(ui->levelEndPrizeMoney)) << c.name;
        }
        SceneManager::UnregisterAll();
    }
}
