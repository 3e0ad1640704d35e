/*
 * Drops currencies in a test scene, steps the world frame by frame and checks how much is paid,
 * when, and where the icons end. A 2D drop scatters icons that then fly to the counter, a 3D drop
 * throws pickups that turn into such icons, and collectable gems fall and stay without paying.
 * FlightTestScene notes a landing on each change notification, so a test spawns, steps long enough
 * for the flights to end, and then compares landings, balance and pooled objects. Flights are
 * timed in real seconds, but the colliders of collectable gems open in game time, which is why
 * several tests change the time scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "currencies/CurrenciesHandler.h"
#include "currencies/FlightTestScene.h"
#include "currencies/GemController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using game::CurrenciesHandler;
using game::CurrencyTypes;

namespace {

// Tests see the world only between frames, so the time tolerances below are given in multiples of
// this.
constexpr float kFrame = TestWorld::kFrameSeconds;

// Game rule: the fixed physics step follows the time scale.
void SetTimeScale(float scale) {
    // Both values change together: at a scale of 0.1 the fixed step becomes 0.002 s, so slowed
    // frames still hold as many physics steps as normal ones.
    Time::SetTimeScale(scale);
    Time::SetFixedDeltaTime(0.02f * scale);
}

// Steps frame by frame and notes, per icon, where it last was while on screen.
std::map<Image*, glm::vec3> StepTrackingIcons(FlightTestScene& s, float seconds) {
    std::map<Image*, glm::vec3> last;
    // Rounded up, so that a part of a frame still gets a whole step and the requested time is
    // fully covered.
    const int frames = static_cast<int>(std::ceil(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        s.world.Step();
        // Each frame overwrites the entry while the icon is active. An icon hidden during this
        // step is skipped, so its entry keeps the place where it was last seen.
        for (Image* icon : s.ActiveIcons()) last[icon] = icon->transform().localPosition();
    }
    return last;
}

// ----- 2D flights -----

struct Flights2DCase {
    std::int64_t amount;
    bool isFake;
    std::vector<std::int64_t> carried;  // sorted
};

// Returns times + 1 amounts: the equal shares and the remainder. They are sorted because the
// remainder can be smaller than a share, as with 40 coins, where a 0 comes before the twenty 2s,
// and the landings are compared in sorted order.
std::vector<std::int64_t> Repeat(std::int64_t value, int times, std::int64_t last) {
    std::vector<std::int64_t> out(static_cast<std::size_t>(times), value);
    out.push_back(last);
    std::sort(out.begin(), out.end());
    return out;
}

class Spawn2DCurrencyTest : public ::testing::TestWithParam<Flights2DCase> {};

TEST_P(Spawn2DCurrencyTest, StartsOneFlightPerShareAndOneForTheRemainderThatLandOnTheCounter) {
    const Flights2DCase& c = GetParam();
    FlightTestScene s;
    s.ledger->Spawn2DCurrency(c.amount, CurrencyTypes::Coins, {0, 0, 0}, false, c.isFake);
    EXPECT_TRUE(s.LandingsOf(CurrencyTypes::Coins).empty()) << "nothing is added before an icon lands";

    // Scatter (1/3 s), a pause of up to 0.45 s and the flight (0.5 s) end within 1.35 s.
    const auto lastSeen = StepTrackingIcons(s, 1.35f);
    EXPECT_EQ(s.SortedAmounts(CurrencyTypes::Coins), c.carried);
    // Summed from the expected flights and not taken from c.amount, because a fake drop of 25
    // flies its icons and adds 0.
    std::int64_t total = 0;
    for (std::int64_t a : c.carried) total += a;
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Coins), total);
    EXPECT_TRUE(s.ActiveIcons().empty());

    // Every icon flew, and each ended exactly on the counter's icon.
    EXPECT_FALSE(lastSeen.empty());
    // The icon is last seen just before it hides, so half a canvas unit is allowed between that
    // place and the counter's icon.
    for (const auto& [icon, at] : lastSeen) {
        EXPECT_NEAR(at.x, FlightTestScene::kCounterIcon.x, 0.5f);
        EXPECT_NEAR(at.y, FlightTestScene::kCounterIcon.y, 0.5f);
    }
}

// Up to twenty equal flights are joined by one for the remainder, even when that is 0. So 25 gives
// twenty of 1 and one of 5, 40 gives twenty of 2 and one of 0, 7 gives seven of 1 and one of 0,
// and 0 leaves just the remainder flight. The fake 25 flies the same 21 icons with nothing on
// them.
INSTANTIATE_TEST_SUITE_P(Amounts, Spawn2DCurrencyTest,
                         ::testing::Values(Flights2DCase{25, false, Repeat(1, 20, 5)},
                                           Flights2DCase{40, false, Repeat(2, 20, 0)},
                                           Flights2DCase{7, false, Repeat(1, 7, 0)}, Flights2DCase{0, false, {0}},
                                           Flights2DCase{25, true, Repeat(0, 20, 0)}));

TEST(Spawn2DCurrency, IconsScatterWithinTheirCircleBeforeFlying) {
    FlightTestScene s;
    s.ledger->Spawn2DCurrency(20, CurrencyTypes::Coins, {0, 0, 0}, false, false);
    s.world.StepSeconds(0.34f);  // the scatter is over: every icon rests on its goal
    const auto icons = s.ActiveIcons();
    // Twenty shares of 1 and the remainder flight of 0.
    ASSERT_EQ(icons.size(), 21u);
    std::set<std::pair<int, int>> spots;
    for (Image* icon : icons) {
        const glm::vec3 at = icon->transform().localPosition();
        // The drop point is the centre of the layer, so the length of the local position is the
        // distance from the drop. The circle has a radius of 500, with half a unit allowed for
        // rounding.
        EXPECT_LE(glm::length(glm::vec2(at)), 500.5f);
        EXPECT_EQ(icon->sprite().name, "coin");
        EXPECT_EQ(icon->transform().parent(), s.layer);
        // Cut to whole units so that nearly equal places count as one. The check below asks for
        // more than 15 spots and not 21, since random goals may fall together.
        spots.insert({static_cast<int>(at.x), static_cast<int>(at.y)});
    }
    EXPECT_GT(spots.size(), 15u) << "each icon draws its own goal";
}

// ----- 3D flights -----

TEST(Spawn3DCurrency, TenDiamondsTumbleTurnIntoIconsAndAddOneEach) {
    FlightTestScene s;
    const glm::vec3 p{0, 1, 0};
    s.ledger->Spawn3DCurrency(10, CurrencyTypes::Diamond, p, false);

    // Collected before any step and kept, because ActivePickups lists only visible bodies and the
    // test must go on watching them after they hide.
    std::vector<Rigidbody*> pickups = s.ActivePickups(CurrencyTypes::Diamond);
    ASSERT_EQ(pickups.size(), 10u);
    // The set removes repeats, so a size of ten proves that no body was lent twice in one drop.
    EXPECT_EQ(std::set<Rigidbody*>(pickups.begin(), pickups.end()).size(), 10u);
    for (Rigidbody* body : pickups) EXPECT_EQ(body->transform().position(), p);

    s.world.StepSeconds(0.15f);
    // The burst throws the pickups up (all but those knocked down by the others) and apart.
    std::set<float> heights;
    int risen = 0;
    for (Rigidbody* body : pickups) {
        risen += body->transform().position().y > p.y ? 1 : 0;
        heights.insert(body->transform().position().y);
    }
    EXPECT_GE(risen, 8);
    EXPECT_GT(heights.size(), 5u) << "each pickup gets its own push";

    // Note when each pickup hides (turns into its icon) and when the icons land.
    const double start = Time::unscaledTimeAsDouble() - 0.15;
    std::map<Rigidbody*, double> hidden;
    // The last pickup hides at about 1.6 s and its icon flies for 0.5 s, so 2.3 s leaves time for
    // every landing. Only the first hidden frame of each body is stored.
    while (Time::unscaledTimeAsDouble() - start < 2.3) {
        s.world.Step();
        for (Rigidbody* body : pickups)
            if (!body->gameObject().activeSelf() && !hidden.count(body))
                hidden[body] = Time::unscaledTimeAsDouble() - start;
    }
    ASSERT_EQ(hidden.size(), 10u);
    std::vector<double> hides;
    for (const auto& [body, at] : hidden) {
        // The lower bound allows just for rounding of the clock, while the upper one adds a frame
        // because a hide is noticed only after the step in which it happens.
        EXPECT_GE(at, 1.1 - 1e-6);
        EXPECT_LE(at, 1.6 + kFrame);
        hides.push_back(at);
    }
    auto& landings = s.LandingsOf(CurrencyTypes::Diamond);
    ASSERT_EQ(landings.size(), 10u);
    // The map is ordered by pointer, while landings are recorded in order of time. As each flight
    // lasts equally long, the first pickup to hide is the first to land, so sorting the hides
    // lines up the pairs.
    std::sort(hides.begin(), hides.end());
    for (std::size_t i = 0; i < landings.size(); ++i) {
        EXPECT_EQ(landings[i].amount, 1);
        EXPECT_NEAR(landings[i].realTime - start - hides[i], 0.5, 2.5 * kFrame);
    }
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Diamond), 10);
}

TEST(Spawn3DCurrency, TheIconAppearsOverThePickupAndEndsOnTheCounter) {
    FlightTestScene s;
    // A pickup that stays where it is dropped: the origin, at the centre of the camera's view.
    CurrenciesHandler::Currency& cubes = *s.ledger->Find(CurrencyTypes::Cubes);
    // A kinematic body is moved by neither gravity nor pushes, so the burst cannot carry it away
    // and the icon's starting point is known.
    cubes.templateObject = Prefab("StillCube", [](GameObject& root) {
        root.AddComponent<Rigidbody>().SetIsKinematic(true);
        root.AddComponent<BoxCollider>();
    });
    // Called once the new template is set, so that the drop below lends still cubes.
    cubes.MakePool();
    s.ledger->Spawn3DCurrency(1, CurrencyTypes::Cubes, {0, 0, 0}, false);

    Image* icon = nullptr;
    // 120 frames are two seconds, past the latest hide at about 1.6 s, so the loop ends even when
    // no icon appears and the assertion then reports it.
    for (int i = 0; i < 120 && !icon; ++i) {
        s.world.Step();
        if (!s.ActiveIcons().empty()) icon = s.ActiveIcons().front();
    }
    ASSERT_NE(icon, nullptr);
    // The first step of the flight is taken at once and barely moves it.
    EXPECT_NEAR(icon->transform().localPosition().x, 0, 3);
    EXPECT_NEAR(icon->transform().localPosition().y, 0, 3);
    const auto lastSeen = StepTrackingIcons(s, 0.6f);
    // A single entry means that the same icon was used for the whole flight.
    ASSERT_EQ(lastSeen.size(), 1u);
    EXPECT_NEAR(lastSeen.begin()->second.x, FlightTestScene::kCounterIcon.x, 0.5f);
    EXPECT_NEAR(lastSeen.begin()->second.y, FlightTestScene::kCounterIcon.y, 0.5f);
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Cubes), 1);
}

// Flights and amount are expected separately because a fake drop of 10 sends ten flights and adds
// 0.
struct Amounts3DCase {
    std::int64_t amount;
    bool isFake;
    std::size_t flights;
    std::int64_t added;
};

class Spawn3DAmountsTest : public ::testing::TestWithParam<Amounts3DCase> {};

TEST_P(Spawn3DAmountsTest, AtMostTwentyPickupsCarryTheWholeAmount) {
    const Amounts3DCase& c = GetParam();
    FlightTestScene s;
    s.ledger->Spawn3DCurrency(c.amount, CurrencyTypes::Coins, {0, 1, 0}, c.isFake);
    // Read before any step: the pickups are all lent within the call itself.
    EXPECT_EQ(s.ActivePickups(CurrencyTypes::Coins).size(), c.flights);
    // Covers the latest hide at 1.6 s and the 0.5 s flight after it.
    s.world.StepSeconds(2.2f);
    EXPECT_EQ(s.LandingsOf(CurrencyTypes::Coins).size(), c.flights);
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Coins), c.added);
    EXPECT_TRUE(s.ActivePickups(CurrencyTypes::Coins).empty());
}

// There is no extra remainder flight here, unlike in 2D: 3 coins make exactly three flights. 100
// is carried as twenty flights of 5, and a negative amount drops nothing and takes nothing from
// the balance.
INSTANTIATE_TEST_SUITE_P(Amounts, Spawn3DAmountsTest,
                         ::testing::Values(Amounts3DCase{100, false, 20, 100}, Amounts3DCase{3, false, 3, 3},
                                           // 25 is not a multiple of 20: the last flight carries the 5 over
                                           Amounts3DCase{25, false, 20, 25}, Amounts3DCase{10, true, 10, 0},
                                           Amounts3DCase{0, false, 0, 0}, Amounts3DCase{-4, false, 0, 0}));

// ----- real time -----

// Landing times (real seconds after the drop) of ten diamonds and a 2D flight of 25 coins.
std::vector<double> LandingTimesAt(float timeScale) {
    // Each call builds a new scene with the same default seed, so the random pauses repeat and the
    // times of two calls can be compared.
    FlightTestScene s;
    SetTimeScale(timeScale);
    const double start = Time::unscaledTimeAsDouble();
    s.ledger->Spawn3DCurrency(10, CurrencyTypes::Diamond, {0, 1, 0}, false);
    s.ledger->Spawn2DCurrency(25, CurrencyTypes::Coins, {0, 0, 0}, false, false);
    s.world.StepSeconds(2.3f);
    std::vector<double> times;
    // Diamonds first, then coins, each in landing order, so that equal positions in two results
    // stand for the same flight.
    for (CurrencyTypes t : {CurrencyTypes::Diamond, CurrencyTypes::Coins})
        for (const auto& landing : s.LandingsOf(t)) times.push_back(landing.realTime - start);
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Diamond), 10);
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Coins), 25);
    return times;
}

TEST(CurrencyFlights, TakeTheSameRealTimeWhenTheGameIsSlowedOrStopped) {
    const std::vector<double> normal = LandingTimesAt(1);
    // Ten diamonds, twenty coins of 1 and the remainder flight of 5.
    ASSERT_EQ(normal.size(), 31u);
    EXPECT_EQ(LandingTimesAt(0.1f), normal);
    // At a scale of 0 no game time passes, so a flight with any wait counted in game time would
    // never land and would be missing from the list.
    EXPECT_EQ(LandingTimesAt(0), normal);
}

TEST(CurrencyFlights, NeverShareAnIconWhenTheGameRunsFast) {
    FlightTestScene s;
    SetTimeScale(3);  // 1.5 s of game time pass in half a second: icons time out mid-flight
    s.ledger->Spawn2DCurrency(4, CurrencyTypes::Coins, {0, 0, 0}, false, false);  // five flights
    // No icon can land before 0.83 s, the scatter plus the flight, so all five must still be
    // visible although 1.8 s of game time have passed.
    s.world.StepSeconds(0.6f);
    ASSERT_EQ(s.ActiveIcons().size(), 5u) << "the first flights are still in the air";
    s.ledger->Spawn2DCurrency(4, CurrencyTypes::Coins, {0, 0, 0}, false, false);
    // An icon lent a second time while still flying would be counted once, giving fewer than ten.
    EXPECT_EQ(s.ActiveIcons().size(), 10u);
    s.world.StepSeconds(1.4f);
    EXPECT_EQ(s.LandingsOf(CurrencyTypes::Coins).size(), 10u);
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Coins), 8);
}

// ----- collectable pickups -----

struct ColliderCase {
    float timeScale;
    float closedUntil;  // real seconds
};

class CollectableColliderTest : public ::testing::TestWithParam<ColliderCase> {};

TEST_P(CollectableColliderTest, FiveGemsDropUnderTheGemParentWithCollidersClosedForAQuarterSecondOfGameTime) {
    const ColliderCase& c = GetParam();
    FlightTestScene s;
    SetTimeScale(c.timeScale);
    const glm::vec3 p{2, 1, 3};
    s.ledger->Spawn3DCollectableCurrency(5, CurrencyTypes::Gem, p, false);

    const std::vector<Rigidbody*> gems = s.ActivePickups(CurrencyTypes::Gem);
    ASSERT_EQ(gems.size(), 5u);
    EXPECT_EQ(std::set<Rigidbody*>(gems.begin(), gems.end()).size(), 5u);
    std::vector<BoxCollider*> colliders;
    for (Rigidbody* gem : gems) {
        EXPECT_EQ(gem->transform().parent(), s.gems);
        EXPECT_EQ(gem->transform().position(), p);
        // Kept for the checks below, which look at the same colliders just before and just after
        // they open.
        colliders.push_back(gem->GetComponentInChildren<BoxCollider>(true));
        ASSERT_NE(colliders.back(), nullptr);
        EXPECT_FALSE(colliders.back()->enabled());
    }
    s.world.StepSeconds(c.closedUntil - 0.05f);
    for (BoxCollider* box : colliders) EXPECT_FALSE(box->enabled());
    // Ends 0.02 s after the expected opening, a little more than one frame, so the two checks
    // enclose the moment closely.
    s.world.StepSeconds(0.07f);
    for (BoxCollider* box : colliders) EXPECT_TRUE(box->enabled());
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Gem), 0) << "gems pay only when picked up";
    EXPECT_TRUE(s.LandingsOf(CurrencyTypes::Gem).empty());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CollectableColliderTest,
                         ::testing::Values(ColliderCase{1, 0.25f}, ColliderCase{0.5f, 0.5f}));

TEST(Spawn3DCollectableCurrency, ThirtyGemsDropTwentyAndNothingDropsForNone) {
    FlightTestScene s;
    s.ledger->Spawn3DCollectableCurrency(30, CurrencyTypes::Gem, {0, 1, 0}, false);
    // Dropped gems hang under this parent, so its child count gives the number dropped: 30 is cut
    // to twenty. The empty drop that follows must leave it unchanged.
    EXPECT_EQ(s.gems->childCount(), 20);
    s.ledger->Spawn3DCollectableCurrency(0, CurrencyTypes::Gem, {0, 1, 0}, false);
    EXPECT_EQ(s.gems->childCount(), 20);
}

// ----- pools -----

TEST(CurrencyPickupPools, RepeatedDropsReuseThePickupsAndIcons) {
    FlightTestScene s;
    std::size_t objectsAfterFirst = 0;
    for (int drop = 0; drop < 5; ++drop) {
        s.ledger->Spawn3DCurrency(10, CurrencyTypes::Diamond, {0, 1, 0}, false);
        s.ledger->Spawn2DCurrency(5, CurrencyTypes::Coins, {0, 0, 0}, false, false);
        // Long enough for every flight to end, so that all pickups and icons are free again before
        // the next drop.
        s.world.StepSeconds(2.3f);
        // The first drop has to create its objects, so the count is taken after it. The four later
        // drops may add none.
        if (drop == 0) objectsAfterFirst = s.world.scene().objectCount();
    }
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Diamond), 50);
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Coins), 25);
    EXPECT_EQ(s.world.scene().objectCount(), objectsAfterFirst);
    EXPECT_EQ(s.ledger->Find(CurrencyTypes::Diamond)->spawnedObjs.items().size(), 10u);
    // One drop needs ten diamond icons and six coin icons, five shares and the remainder. It can
    // need fewer, as a coin icon may land before the last diamonds turn into icons.
    EXPECT_LE(s.ledger->icons.items().size(), 16u);
}

TEST(CurrencyPickupPools, CollectedGemsAreReusedByTheNextDrop) {
    FlightTestScene s;
    s.ledger->Spawn3DCollectableCurrency(5, CurrencyTypes::Gem, {0, 1, 0}, false);
    s.world.StepSeconds(0.3f);
    std::vector<Rigidbody*> first = s.ActivePickups(CurrencyTypes::Gem);
    ASSERT_EQ(first.size(), 5u);
    // The end of a ride pulls one gem to the character; then the character collects them all,
    // three handed back, two only hidden the way a plain collector does.
    Transform& character = s.world.scene().CreateGameObject("Character").transform();
    first[0]->gameObject().AddComponent<game::GemController>().StartMovement(character);
    // The gem being pulled is among these three, so its pull must have ended by the time it is
    // lent again.
    for (int i = 0; i < 3; ++i) s.ledger->ReturnPickup(CurrencyTypes::Gem, *first[i]);
    // These are never handed back, so the pool must accept a pickup that is merely inactive as
    // free.
    for (int i = 3; i < 5; ++i) first[i]->gameObject().SetActive(false);
    s.world.Step();

    s.ledger->Spawn3DCollectableCurrency(5, CurrencyTypes::Gem, {4, 1, 0}, false);
    std::vector<Rigidbody*> second = s.ActivePickups(CurrencyTypes::Gem);
    // Compared as sets, because the order in which pickups are lent again does not matter.
    EXPECT_EQ(std::set<Rigidbody*>(second.begin(), second.end()), std::set<Rigidbody*>(first.begin(), first.end()));
    EXPECT_EQ(s.ledger->Find(CurrencyTypes::Gem)->spawnedObjs.items().size(), 5u);
    for (Rigidbody* gem : second) {
        EXPECT_FALSE(game::GemController::IsPulled(gem->gameObject())) << "a reused gem is not pulled";
        EXPECT_EQ(gem->transform().position(), glm::vec3(4, 1, 0));
        EXPECT_FALSE(gem->GetComponentInChildren<BoxCollider>(true)->enabled()) << "closed again for the new drop";
    }
}

// ----- a scene set up badly -----

TEST(CurrencyFlights, WithoutTemplatesCanvasOrIconsTheAmountsStillArrive) {
    // The ledger keeps its records and counters but gets none of the authored flight settings. The
    // expected warnings are announced before the drops that cause them.
    FlightTestScene s(/*configure=*/false);
    s.world.ExpectLog(engine::LogLevel::Warning, "has no icon target");
    s.world.ExpectLog(engine::LogLevel::Warning, "has no pickup template");
    s.world.ExpectLog(engine::LogLevel::Warning, "has no canvas");
    s.world.ExpectLog(engine::LogLevel::Warning, "has no icon layer");
    s.ledger->Spawn3DCurrency(10, CurrencyTypes::Diamond, {0, 1, 0}, false);
    s.ledger->Spawn2DCurrency(3, CurrencyTypes::Coins, {0, 0, 0}, true, false);
    s.ledger->Spawn3DCollectableCurrency(5, CurrencyTypes::Gem, {0, 1, 0}, false);
    s.world.StepSeconds(2.3f);
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Diamond), 10);
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Coins), 3);
    EXPECT_TRUE(s.world.log().Contains("no pickup template", LogLevel::Warning));
    EXPECT_TRUE(s.world.log().Contains("no canvas", LogLevel::Warning));
    EXPECT_TRUE(s.world.log().Contains("no icon layer", LogLevel::Warning));
}

TEST(CurrencyFlights, AnInactiveLedgerAddsTheAmountAtOnce) {
    FlightTestScene s;
    s.world.ExpectLog(engine::LogLevel::Warning, "ledger is inactive");
    s.ledger->gameObject().SetActive(false);
    s.ledger->Spawn3DCurrency(10, CurrencyTypes::Diamond, {0, 1, 0}, false);
    // No step is taken between the drop and this check, so the ten must have been added within the
    // call.
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Diamond), 10);
    EXPECT_TRUE(s.ActivePickups(CurrencyTypes::Diamond).empty());
    EXPECT_TRUE(s.world.log().Contains("inactive", LogLevel::Warning));
}

TEST(CurrencyFlights, EndingWithTheLedgerAddsNothingAndLeavesNoIconBehind) {
    FlightTestScene s;
    s.ledger->Spawn2DCurrency(5, CurrencyTypes::Coins, {0, 0, 0}, false, false);
    // Still inside the scatter of a third of a second, so icons are out and none has paid yet.
    s.world.StepSeconds(0.2f);
    ASSERT_FALSE(s.ActiveIcons().empty());
    s.ledger->gameObject().SetActive(false);
    // Goes past the 1.35 s in which every flight would have landed, so a balance of 0 means the
    // amounts were given up and not merely late. An inactive ledger pays at once only for drops
    // made after it was switched off.
    s.world.StepSeconds(1.5f);
    EXPECT_TRUE(s.ActiveIcons().empty());
    EXPECT_EQ(s.ledger->GetAmount(CurrencyTypes::Coins), 0);
}

}  // namespace
