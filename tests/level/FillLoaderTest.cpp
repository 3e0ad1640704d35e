/*
 * Drives the start and shop floor zones through a whole level scene and checks what their fill
 * gauges trigger. A fill call starts the gauge rising with game time, ExitFilling lets it drain,
 * and a full gauge starts the ride or opens the shop depending on the zone's last role. ZoneScene
 * finds both zones and gives them 5 s fills, so the gauge reads elapsed seconds divided by 5.
 * Waits that must cross or miss a threshold keep a small margin around it, because time advances
 * in whole frames.
 */
#include <gtest/gtest.h>

#include "LevelTestScene.h"
#include "level/FillLoader.h"
#include "platform/ui/Slider.h"
#include "platform/core/Time.h"

using game::FillLoader;
using game::InGameUI;
using leveltest::LevelTestScene;

namespace {

// The game's start and shop zones, filled and left as the character's senses would drive them,
// with 5 s fills for round numbers (the game's are LevelTables::kStartFillSeconds and
// kShopFillSeconds).
struct ZoneScene {
    LevelTestScene level;
    FillLoader* start = nullptr;
    FillLoader* shop = nullptr;
    ZoneScene() {
        start = &Loader("StartLevel");
        shop = &Loader("ShopArea");
        // The tap that starts the level comes first, so the tests begin with the level started and
        // the zones ready to be filled.
        level.ui().StartLevel();
    }
    // Looks the zone up by its tag and shortens its fill before any test starts it.
    FillLoader& Loader(const char* tag) {
        FillLoader* found = nullptr;
        for (FillLoader* loader : level.scene().FindObjectsOfType<FillLoader>(true))
            if (loader->CompareTag(tag)) found = loader;
        EXPECT_NE(found, nullptr) << "no zone tagged " << tag;
        found->fillTime = 5;
        return *found;
    }
    float gauge(FillLoader& l) const { return l.slider->value(); }
    // The second camera is switched on when a ride starts, which makes it a handy sign that the
    // start zone has fired.
    bool riding() { return level.ui().cameras[1]->activeSelf(); }
};

}  // namespace

TEST(FillLoader, StandingFiveSecondsOnTheStartZoneStartsTheRideOnce) {
    ZoneScene zones;
    EXPECT_EQ(zones.start->gameUI.get(), &zones.level.ui());
    zones.start->StartFillingForStart();
    EXPECT_TRUE(zones.start->forStart);
    EXPECT_FALSE(zones.start->forShop);
    EXPECT_TRUE(zones.start->isFilling);
    zones.level.world.StepSeconds(2.5f);
    EXPECT_NEAR(zones.gauge(*zones.start), 0.5f, 0.01f);
    EXPECT_FALSE(zones.riding());
    // 2.5 + 2.55 = 5.05 s in total, just past the 5 s fill.
    zones.level.world.StepSeconds(2.55f);
    EXPECT_FLOAT_EQ(zones.gauge(*zones.start), 1);
    EXPECT_TRUE(zones.riding());
    EXPECT_EQ(zones.level.elevatorAnimator().TriggerCount("Start"), 1);
    zones.level.world.StepSeconds(5);  // standing on does nothing more
    EXPECT_EQ(zones.level.elevatorAnimator().TriggerCount("Start"), 1);
}

TEST(FillLoader, SteppingOffBeforeTheEndDrainsTheGaugeAndStartsNothing) {
    ZoneScene zones;
    zones.start->StartFillingForStart();
    zones.level.world.StepSeconds(4.9f);
    const float reached = zones.gauge(*zones.start);
    EXPECT_NEAR(reached, 0.98f, 0.005f);
    zones.start->ExitFilling();
    EXPECT_FALSE(zones.start->isFilling);
    // Draining runs at the filling speed: 2.45 s takes 2.45 / 5 = 0.49 off the 0.98 reached.
    zones.level.world.StepSeconds(2.45f);
    EXPECT_NEAR(zones.gauge(*zones.start), 0.49f, 0.01f);
    zones.level.world.StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(zones.gauge(*zones.start), 0);
    EXPECT_FALSE(zones.riding());
}

TEST(FillLoader, ComingBackToADrainingZoneFillsAgainFromZero) {
    ZoneScene zones;
    zones.start->StartFillingForStart();
    zones.level.world.StepSeconds(4);
    zones.start->ExitFilling();
    zones.level.world.StepSeconds(1);  // drained to 0.6
    zones.start->StartFillingForStart();
    zones.level.world.Step();
    // One frame after coming back the gauge is near zero, so the 0.6 still showing was dropped and
    // not built upon.
    EXPECT_LT(zones.gauge(*zones.start), 0.01f);
    zones.level.world.StepSeconds(4.9f);
    // Continuing from 0.6 would have needed only 2 s more, so no ride at this point confirms the
    // restart.
    EXPECT_FALSE(zones.riding());
    zones.level.world.StepSeconds(0.15f);
    EXPECT_TRUE(zones.riding());
}

TEST(FillLoader, TheShopZoneOpensTheShopAndLeavingClosesIt) {
    ZoneScene zones;
    InGameUI& ui = zones.level.ui();
    zones.shop->StartFillingForShop();
    zones.level.world.StepSeconds(5.05f);
    EXPECT_TRUE(ui.Incrementals->activeSelf());
    EXPECT_EQ(ui.IncrementalsAnim->TriggerCount("Open"), 1);
    zones.level.world.StepSeconds(3);
    // Staying on the full zone for 3 s more must not open the shop a second time.
    EXPECT_EQ(ui.IncrementalsAnim->TriggerCount("Open"), 1);

    zones.shop->ExitFilling();
    EXPECT_EQ(ui.IncrementalsAnim->TriggerCount("Close"), 1);
    // The panel stays active for a moment so that its closing animation can play, and is off
    // within 0.25 s.
    zones.level.world.StepSeconds(0.25f);
    EXPECT_FALSE(ui.Incrementals->activeSelf());
    EXPECT_LT(zones.gauge(*zones.shop), 1);

    // Leaving before the fill completes still closes the shop (it was not open).
    zones.shop->StartFillingForShop();
    zones.level.world.StepSeconds(1);
    zones.shop->ExitFilling();
    EXPECT_EQ(ui.IncrementalsAnim->TriggerCount("Close"), 2);
    EXPECT_EQ(ui.IncrementalsAnim->TriggerCount("Open"), 1);
}

TEST(FillLoader, TheGaugeStandsStillWhileTheGameIsPaused) {
    ZoneScene zones;
    zones.start->StartFillingForStart();
    zones.level.world.StepSeconds(1);
    const float before = zones.gauge(*zones.start);
    zones.level.ui().PauseGame();
    zones.level.world.StepSeconds(10);
    EXPECT_FLOAT_EQ(zones.gauge(*zones.start), before);
    EXPECT_FALSE(zones.riding());
}

TEST(FillLoader, StartFillingKeepsTheLastRole) {
    ZoneScene zones;
    zones.shop->StartFillingForShop();
    zones.level.world.StepSeconds(1);
    zones.shop->StartFilling();
    EXPECT_TRUE(zones.shop->forShop);
    // 1 + 4.9 s have passed since the first call, yet the shop is still closed: StartFilling began
    // the fill again from zero while keeping the shop role.
    zones.level.world.StepSeconds(4.9f);
    EXPECT_FALSE(zones.level.ui().Incrementals->activeSelf());
    zones.level.world.StepSeconds(0.15f);
    EXPECT_TRUE(zones.level.ui().Incrementals->activeSelf());
}

TEST(FillLoader, AZoneHiddenUnderTheCharacterEmptiesItsGaugeQuietly) {
    ZoneScene zones;
    zones.start->StartFillingForStart();
    zones.level.world.StepSeconds(5.1f);  // the ride starts; the areas close a second later
    // The zone is hidden before it is left, so it can no longer drain frame by frame; ExitFilling
    // has to empty it at once and without a warning.
    zones.start->gameObject().SetActive(false);
    zones.start->ExitFilling();  // the character no longer overlaps the hidden zone
    EXPECT_FLOAT_EQ(zones.gauge(*zones.start), 0);
    EXPECT_FLOAT_EQ(zones.start->currentTime, 0);
    EXPECT_EQ(zones.level.world.log().Count(engine::LogLevel::Warning), 0) << zones.level.Problems();

    zones.level.world.StepSeconds(1);           // the ride closes the floor's areas
    zones.start->gameObject().SetActive(true);  // the next floor
    zones.start->StartFillingForStart();
    zones.level.world.StepSeconds(2.5f);
    // The reopened zone fills from zero at the usual speed, 2.5 / 5 = 0.5, with nothing left from
    // the previous ride.
    EXPECT_NEAR(zones.gauge(*zones.start), 0.5f, 0.01f);
}
