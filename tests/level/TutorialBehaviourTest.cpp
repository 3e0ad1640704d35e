/*
 * Plays the level's tutorial through its steps and checks the guide line, the marker and the saved
 * flag after each one. The currentState counter names the next step that will be accepted: 0
 * points the line at the start zone, 1 hides it for the ride, 2 points it at the shop, and 3 ends
 * the tutorial and saves it. The tests mostly drive these steps through the level UI and the ride
 * helpers, and call TutorialState directly where they need a bad order. Prefs carries the finished
 * flag from one opening of the level to the next.
 */
#include <gtest/gtest.h>

#include "LevelTestScene.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"

using engine::Prefs;
using game::InGameUI;
using game::TutorialBehaviour;
using leveltest::LevelConfig;
using leveltest::LevelTestScene;

namespace {

engine::LineRenderer& Line(TutorialBehaviour& t) { return *t.lR; }

}  // namespace

TEST(TutorialBehaviour, AFirstRideGuidesToTheStartZoneThenTheShopAndIsSaved) {
    LevelTestScene level;
    InGameUI& ui = level.ui();
    TutorialBehaviour& tutorial = level.Find<TutorialBehaviour>();
    engine::GameObject& startZone = *tutorial.TutorialObjects[0];
    engine::GameObject& shopZone = *tutorial.TutorialObjects[1];
    engine::Transform& player = tutorial.player->transform();
    // Both coordinates differ from zero so that the later checks can tell which one is copied: the
    // marker takes x = 1.5 from the player but its z from the zone.
    player.SetPosition({1.5f, 0, -2.1f});
    EXPECT_FALSE(tutorial.Tutorial);
    EXPECT_FALSE(Line(tutorial).enabled());

    ui.StartLevel();  // step 0: the line to the start zone, the marker before it
    EXPECT_EQ(tutorial.currentState, 1);
    EXPECT_TRUE(Line(tutorial).enabled());
    EXPECT_EQ(tutorial.target.get(), &startZone);
    const glm::vec3 marker = tutorial.Point->transform().position();
    EXPECT_FLOAT_EQ(marker.x, 1.5f);
    EXPECT_FLOAT_EQ(marker.y, 0);
    EXPECT_FLOAT_EQ(marker.z, startZone.transform().position().z + 1);
    // The target and marker are set as soon as the step is taken, but the line's end points are
    // read after a frame has run. The first point then sits at the player's x and z, raised to y =
    // 0.1.
    level.world.Step();
    EXPECT_FLOAT_EQ(Line(tutorial).GetPosition(0).x, 1.5f);
    EXPECT_FLOAT_EQ(Line(tutorial).GetPosition(0).y, 0.1f);
    EXPECT_FLOAT_EQ(Line(tutorial).GetPosition(0).z, -2.1f);
    EXPECT_FLOAT_EQ(Line(tutorial).GetPosition(1).z, startZone.transform().position().z);

    level.PlayRide();  // step 1 hides the line for the ride, step 2 points it at the shop
    EXPECT_EQ(tutorial.currentState, 3);
    EXPECT_TRUE(Line(tutorial).enabled());
    EXPECT_EQ(tutorial.target.get(), &shopZone);
    // Showing the way to the shop does not count as finishing. The key is written when the shop is
    // opened, which is why a reload before that begins again at step 0.
    EXPECT_FALSE(Prefs::HasKey("Tutorial"));

    ui.OpenIncrementals();  // step 3: over for good
    EXPECT_EQ(tutorial.currentState, 4);
    EXPECT_TRUE(tutorial.Tutorial);
    EXPECT_FALSE(Line(tutorial).enabled());
    EXPECT_EQ(Prefs::GetInt("Tutorial", -1), 1);
}

TEST(TutorialBehaviour, TheRideHidesTheLine) {
    LevelTestScene level;
    TutorialBehaviour& tutorial = level.Find<TutorialBehaviour>();
    // No StartLevel call comes first, yet the counter reaches 2. Since steps are refused out of
    // order, StartRide must itself pass through step 0 as well as step 1.
    level.StartRide();
    EXPECT_EQ(tutorial.currentState, 2);
    EXPECT_FALSE(Line(tutorial).enabled());
    EXPECT_FALSE(tutorial.activeLine);
}

// A player who skips the shop and rides again: the line to the shop is a floor guide, off for
// the ride and back at the next floor.
TEST(TutorialBehaviour, TheLineToTheShopIsOffDuringTheNextRideAndBackOnTheFloor) {
    LevelTestScene level;
    TutorialBehaviour& tutorial = level.Find<TutorialBehaviour>();
    level.ui().StartLevel();
    level.PlayRide();
    ASSERT_EQ(tutorial.currentState, 3);
    ASSERT_TRUE(Line(tutorial).enabled());
    level.StartRide();
    EXPECT_FALSE(Line(tutorial).enabled());
    // The counter stays at 3 because hiding the line for a later ride is not a step. If it moved
    // on, opening the shop would no longer match step 3 and the tutorial could not finish.
    EXPECT_EQ(tutorial.currentState, 3) << "the shop is still to be shown";
    level.ui().StopElevator();
    EXPECT_TRUE(Line(tutorial).enabled());
    EXPECT_EQ(tutorial.target.get(), tutorial.TutorialObjects[1].get());
}

TEST(TutorialBehaviour, ASavedTutorialIsNeverShownAgain) {
    // The false leaves the opening of the level to the Open(1) call below, so the saved flag is
    // already in Prefs when the tutorial loads.
    LevelTestScene level({}, false);
    Prefs::SetInt("Tutorial", 1);
    level.Open(1);
    TutorialBehaviour& tutorial = level.Find<TutorialBehaviour>();
    EXPECT_TRUE(tutorial.Tutorial);
    level.PlayRide();
    level.ui().OpenIncrementals();
    EXPECT_EQ(tutorial.currentState, 0);  // the driver made no tutorial calls
    EXPECT_FALSE(Line(tutorial).enabled());
    tutorial.TutorialState(0);  // a direct call only hides the line
    EXPECT_EQ(tutorial.currentState, 0);
    EXPECT_FALSE(Line(tutorial).enabled());
}

TEST(TutorialBehaviour, StepsOutOfOrderChangeNothing) {
    LevelTestScene level;
    TutorialBehaviour& tutorial = level.Find<TutorialBehaviour>();
    tutorial.TutorialState(0);
    // After step 0 the one acceptable value is 1, so it is missing from the list. The others cover
    // a repeat (0), skips ahead (2 and 3), the value past the last step (4) and a negative one.
    for (int state : {0, 2, 3, 4, -1}) {
        tutorial.TutorialState(state);
        EXPECT_EQ(tutorial.currentState, 1) << state;
        EXPECT_TRUE(Line(tutorial).enabled()) << state;
    }
    EXPECT_FALSE(Prefs::HasKey("Tutorial"));
}

TEST(TutorialBehaviour, ThePatternRepeatsAlongTheLineAndScrollsEveryFrame) {
    LevelTestScene level;
    TutorialBehaviour& tutorial = level.Find<TutorialBehaviour>();
    engine::GameObject& startZone = *tutorial.TutorialObjects[0];
    startZone.transform().SetPosition({0, 0, 0.4f});
    // The height of 1.2 would stretch the straight distance from 6 to about 6.12. The exact scale
    // expected below therefore also checks that height does not affect the pattern.
    tutorial.player->transform().SetPosition({0, 1.2f, -5.6f});  // 6 m away on the floor
    level.ui().StartLevel();
    level.world.Step();
    EXPECT_FLOAT_EQ(tutorial.linematerial->mainTextureScale.x, 5);
    EXPECT_FLOAT_EQ(tutorial.linematerial->mainTextureScale.y, 1);
    const float offset = tutorial.linematerial->mainTextureOffset.x;
    level.world.Step(10);
    // Ten frames move the offset by -0.2, which is 0.02 per frame. The tolerance leaves room for
    // rounding over ten float additions.
    EXPECT_NEAR(tutorial.linematerial->mainTextureOffset.x, offset - 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(tutorial.linematerial->mainTextureOffset.y, 0);
}

TEST(TutorialBehaviour, AReloadBeforeTheFirstShopVisitStartsOver) {
    LevelTestScene level;
    level.PlayRide();
    ASSERT_EQ(level.Find<TutorialBehaviour>().currentState, 3);
    level.Open(1);
    // Opening the level again builds a new tutorial, so it has to be looked up afresh; a reference
    // taken before Open would belong to the old scene.
    TutorialBehaviour& again = level.Find<TutorialBehaviour>();
    EXPECT_EQ(again.currentState, 0);
    EXPECT_FALSE(again.Tutorial);
    level.ui().StartLevel();
    EXPECT_EQ(again.currentState, 1);
}

TEST(TutorialBehaviour, ALevelWithoutATutorialSkipsEveryStep) {
    LevelConfig config;
    config.parts.tutorial = false;
    LevelTestScene level(config);
    // The UI's reference is empty here, so the ride and the shop must both work without a tutorial
    // to call.
    EXPECT_FALSE(level.ui().tutorialBehaviour);
    level.PlayRide();
    level.ui().OpenIncrementals();
    EXPECT_TRUE(level.ui().Incrementals->activeSelf());
    EXPECT_FALSE(Prefs::HasKey("Tutorial"));
}
