/*
 * Plays taps against a training target and follows them from screen point to damage, kill and
 * diamond payout. Arena wires the camera, target, player, Attack stat and currency ledger together
 * and steps once, so a test can tap straight away and then read the target's hp or the diamond
 * balance. The payout arrives by flight, so tests step the world for some seconds before they
 * expect it. The last test uses the cards page scene instead, and reads the log to see which
 * equipped cards the player lists at start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cards/CardsTestScene.h"
#include "cards/EnemyBehaviour.h"
#include "cards/PlayerBehaviour.h"
#include "currencies/CurrenciesHandler.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kit/CurrencyPickups.h"
#include "stats/Stat.h"
#include "stats/StatsHandler.h"

using Tavik::Cards::EnemyBehaviour;
using Tavik::Cards::PlayerBehaviour;

namespace {

// The dummy's layer and the name registered for it in Arena must both use this number, or taps
// would not count as hits on an enemy.
constexpr int kEnemyLayer = 8;

// A camera looking at a 40 hp target on the "Enemy" layer, a tapper, an Attack stat of
// `attack`, and a ledger whose diamonds fly to a counter.
struct Arena {
    engine::TestWorld world;
    engine::Camera* cam = nullptr;
    EnemyBehaviour* target = nullptr;
    PlayerBehaviour* player = nullptr;
    game::CurrenciesHandler* ledger = nullptr;

    // A hit deals baseDamage * attack, so the default 10 with an attack of 1.5 takes 15 hp. Fields
    // such as maxHp and cam are filled in before the Step at the end, so the components start with
    // their final values.
    explicit Arena(float attack, float baseDamage = 10) {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        engine::GameObject& camObject = scene.CreateGameObject("Camera");
        // Level with the dummy's centre and 10 units in front of it, so the target sits in the
        // middle of the view.
        camObject.transform().SetPosition({0, 1, -10});
        cam = &camObject.AddComponent<engine::Camera>();

        engine::GameObject& dummy = scene.CreateGameObject("Dummy");
        dummy.SetLayer(kEnemyLayer);
        dummy.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
        dummy.transform().SetPosition({0, 1, 0});
        target = &dummy.AddComponent<EnemyBehaviour>();
        target->maxHp = 40;
        // A collider off the "Enemy" layer, to the side: taps on it are not hits.
        engine::GameObject& crate = scene.CreateGameObject("Crate");
        crate.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
        // At x = 4 the 2-unit box spans 3 to 5, clear of the dummy's -1 to 1, so a tap on one
        // cannot touch the other.
        crate.transform().SetPosition({4, 1, 0});

        auto& stats = scene.CreateGameObject("Stats").AddComponent<Tavik::Stats::StatsHandler>();
        stats.statsDB.stats.push_back(
            Tavik::Stats::Stat("Attack", "", {}, 20, attack, 3, Tavik::Stats::StatTypes::Attack));

        engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
        canvasObject.AddComponent<engine::RectTransform>();
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        engine::GameObject& counter = scene.CreateGameObject("DiamondCounter", &canvasObject.transform());
        counter.AddComponent<engine::RectTransform>();
        auto& text = counter.AddComponent<engine::Text>();
        engine::GameObject& icons = scene.CreateGameObject("Icons", &canvasObject.transform());
        icons.AddComponent<engine::RectTransform>();
        ledger = &scene.CreateGameObject("Currencies").AddComponent<game::CurrenciesHandler>();
        game::CurrenciesHandler::Currency diamonds;
        diamonds.type = game::CurrencyTypes::Diamond;
        diamonds.name = "Diamond";
        // The text belongs to the counter object in the scene; the ledger entry only points to it.
        diamonds.amountText = &text;
        ledger->currencies.push_back(std::move(diamonds));
        game::scenes::ConfigureCurrencyFlights(*ledger, icons.transform(), *cam, canvas);

        player = &scene.CreateGameObject("Player").AddComponent<PlayerBehaviour>();
        player->baseDamage = baseDamage;
        player->cam = cam;
        scene.EndBuild();
        world.Step();
    }

    // Projects the point through the camera, so tests can aim in world coordinates, then steps two
    // frames for the scripted tap to play out.
    void TapAt(glm::vec3 worldPoint) {
        const glm::vec3 screen = cam->WorldToScreenPoint(worldPoint);
        world.input().Tap({screen.x, screen.y});
        world.Step(2);
    }
    void TapTarget() { TapAt({0, 1, 0}); }
    std::int64_t Diamonds() const { return ledger->GetAmount(game::CurrencyTypes::Diamond); }
};

}  // namespace

// With 15 damage a hit, hp runs 40, 25, 10 and then back to 40. The surplus 5 of the killing hit
// is not taken from the restored target, which would leave 35.
TEST(Fighters, HitsScaleWithAttackAndAKillPaysTenDiamondsAndRestoresTheTarget) {
    Arena a(1.5f);
    EXPECT_FLOAT_EQ(a.target->hp, 40);
    a.TapTarget();
    EXPECT_FLOAT_EQ(a.target->hp, 25);
    EXPECT_TRUE(a.world.log().Contains("Training target took 15 damage", engine::LogLevel::Info));
    a.TapTarget();
    EXPECT_FLOAT_EQ(a.target->hp, 10);
    a.TapTarget();  // 10 - 15: dead, and whole again at once
    EXPECT_FLOAT_EQ(a.target->hp, 40);
    EXPECT_EQ(a.Diamonds(), 0);  // paid when the diamonds land
    a.world.StepSeconds(4);
    EXPECT_EQ(a.Diamonds(), 10);
}

// An attack of 1 with base damage 20 brings 40 to 20 and then to exactly 0, which must count as a
// kill and not leave a target standing with no hp.
TEST(Fighters, DamageThatTakesTheHitPointsExactlyToZeroKills) {
    Arena a(1.0f, 20);
    a.TapTarget();
    EXPECT_FLOAT_EQ(a.target->hp, 20);
    a.TapTarget();
    EXPECT_FLOAT_EQ(a.target->hp, 40);
    a.world.StepSeconds(4);
    EXPECT_EQ(a.Diamonds(), 10);
}

TEST(Fighters, TapsOffTheEnemyLayerDoNothing) {
    Arena a(1.5f);
    a.TapAt({4, 1, 0});   // the crate: a collider, but not an enemy
    a.TapAt({-6, 4, 0});  // empty air
    EXPECT_FLOAT_EQ(a.target->hp, 40);
    // A press held over the target hits once, when it goes down.
    const glm::vec3 screen = a.cam->WorldToScreenPoint({0, 1, 0});
    a.world.input().Press({screen.x, screen.y});
    // Five frames with the press held still cost one hit, 40 - 15 = 25. A hit on every frame would
    // run 25, 10, 40, 25, 10 and end at 10.
    a.world.Step(5);
    a.world.input().Release();
    a.world.Step();
    EXPECT_FLOAT_EQ(a.target->hp, 25);
}

TEST(Fighters, ATapOnTheInterfaceIsNotAHitOnTheWorldBehindIt) {
    Arena a(1.5f);
    engine::Scene& scene = a.world.scene();
    // Arena has no event system of its own; this test adds one so that the interface can claim the
    // tap.
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::GameObject& button = scene.CreateGameObject("Button", &scene.Find("Canvas")->transform());
    auto& rt = button.AddComponent<engine::RectTransform>();
    // Stretched over the whole canvas, the button also covers the screen point where TapTarget
    // aims.
    rt.Stretch();
    button.AddComponent<engine::Image>();
    a.world.Step();
    a.TapTarget();
    EXPECT_FLOAT_EQ(a.target->hp, 40);
}

TEST(Fighters, ThePlayerListsItsEquippedCardsAtStartSkippingEmptySlots) {
    const struct {
        const char* equipped;
        const char* listed;
    } cases[] = {
        {R"({"list":[-1,-1,-1,-1]})", nullptr},
        {R"({"list":[0,-1,-1,-1]})", "Rusty Pistol"},  // slot 0: the one open at level 1
    };
    for (const auto& c : cases) {
        CardsTestScene s;
        // The store must be filled before the first Step, because the player reads its equipped
        // cards when it starts. Building the scene does not step the world.
        engine::Prefs::SetString(
            "ArmoryCardLevels",
            R"({"list":[{"id":0,"count":1,"level":1},{"id":1,"count":0,"level":0},{"id":2,"count":0,"level":0},{"id":3,"count":1,"level":0}]})");
        engine::Prefs::SetString("ArmoryEquippedCards", c.equipped);
        s.world.scene().CreateGameObject("Player").AddComponent<PlayerBehaviour>();
        // Drops whatever building the scene logged, so the counts below cover only the step in
        // which the player starts.
        s.world.log().Clear();
        s.world.Step();
        if (c.listed) {
            EXPECT_TRUE(s.world.log().Contains(std::string("Equipped: ") + c.listed + ", damage 11.5",
                                               engine::LogLevel::Info));  // its damage at level 1
            // Exactly one line in total: the three slots holding -1 add none of their own.
            EXPECT_EQ(s.world.log().Count(engine::LogLevel::Info), 1);
        } else {
            EXPECT_EQ(s.world.log().Count(engine::LogLevel::Info), 0);
        }
    }
}
