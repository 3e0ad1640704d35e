/*
 * Follows a level from scene start through rides, waves, floors, failure, completion and the
 * change to the next scene. Preferences are written before the scene opens, because its start
 * reads the saved level, scene and skills. A ride then spawns waves until the last one is cleared,
 * the elevator stops, and the meter's end fill raises the level number; a death or a completion
 * takes the flow to its panel instead. Most checks step the world to just before and just after a
 * known delay. A scene change replaces the UI object, so references into the old scene must be
 * fetched again afterwards.
 */
#include <gtest/gtest.h>

#include "LevelTestScene.h"
#include "currencies/GemController.h"
#include "level/NumberSetter.h"
#include "platform/core/Time.h"
#include "platform/core/DeveloperMode.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/HapticPreset.h"

using engine::AnalyticsEventKind;
using engine::LogLevel;
using engine::Prefs;
using game::InGameUI;
using game::SaveLoadManager;
using leveltest::LevelConfig;
using leveltest::LevelTestScene;

namespace {

// Counts entries of one log level whose text contains the fragment, so a test can tell a single
// warning from a repeated one.
int CountLogged(const engine::LogCapture& log, std::string_view fragment, LogLevel level) {
    int n = 0;
    for (const auto& e : log.entries)
        if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

// A null or expired reference counts as inactive, which spares the tests a separate check.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// Digit shown by a NumberSetter slot, -1 when none is.
int ShownDigit(const engine::Transform& slot) {
    // The slot holds one child per digit, so the index of the active child is the digit itself.
    for (int d = 0; d < slot.childCount(); ++d)
        if (slot.GetChild(d)->gameObject().activeSelf()) return d;
    return -1;
}

}  // namespace

// ----- scene start ------------------------------------------------------------------------------

TEST(InGameUIFlow, SceneStartOnAFreshStoreShowsLevelOneAndWaitsForTheTap) {
    // The false argument leaves the scene closed, which gives the test time to prepare the store
    // before Open runs the scene's start.
    LevelTestScene level({}, false);
    Prefs::SetString("Currency_Gem", "7");  // gems of an earlier scene never carry over
    Prefs::SetString("Currency_Coins", "40");
    // A leftover slow time scale, as from an earlier scene; the start has to reset it to 1 and the
    // fixed step to 0.02.
    engine::Time::SetTimeScale(0.5f);
    level.Open(1);
    InGameUI& ui = level.ui();

    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(level.activeScene(), 1);
    EXPECT_EQ(ui.levelText->text(), "1");
    EXPECT_EQ(ui.nextLevelText->text(), "2");
    EXPECT_EQ(ui.meterSliderText->text(), "0.0m");
    EXPECT_EQ(ui.characterLevelText->text(), "LVL 1");
    EXPECT_EQ(ui.neededLevelXp, 10);
    EXPECT_FALSE(ui.LevelLoop);
    EXPECT_FALSE(ui.levelStarted);
    EXPECT_TRUE(Active(ui.tapToStartPanel));
    EXPECT_TRUE(ui.cameras[0]->activeSelf());
    EXPECT_FALSE(ui.cameras[1]->activeSelf());
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Gem), 0);
    // The reset reaches the store as well as the ledger, so the old 7 gems cannot come back on the
    // next load.
    EXPECT_EQ(Prefs::GetString("Currency_Gem"), "0");
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Coins), 40);
    // Exactly one event: opening the scene reports the level start, before the player taps.
    ASSERT_EQ(level.world.analytics().events.size(), 1u);
    EXPECT_EQ(level.world.analytics().events[0].kind, AnalyticsEventKind::LevelStarted);
    EXPECT_EQ(level.world.analytics().events[0].level, 1);
    EXPECT_EQ(level.world.log().Count(LogLevel::Warning), 0) << level.Problems();

    // The tap only hides its panel and sets the flag; no ride begins until the start zone is
    // filled.
    ui.StartLevel();
    EXPECT_TRUE(ui.levelStarted);
    EXPECT_FALSE(Active(ui.tapToStartPanel));
}

TEST(InGameUIFlow, LevelLoopFromLevelNumberFive) {
    // 4 and 5 sit on either side of the threshold, and 9 shows that the loop stays on beyond it.
    for (int saved : {1, 4, 5, 9}) {
        LevelTestScene level({}, false);
        Prefs::SetInt("fakeLevel", saved);
        level.Open(1);
        EXPECT_EQ(level.ui().LevelLoop, saved >= 5) << "level " << saved;
        EXPECT_EQ(level.ui().levelText->text(), std::to_string(saved));
        EXPECT_EQ(level.ui().nextLevelText->text(), std::to_string(saved + 1));
        EXPECT_EQ(level.world.analytics().events.at(0).level, saved);
    }
}

TEST(InGameUIFlow, SceneStartOpensTheSavedSceneAndRepairsADamagedNumber) {
    struct Case {
        const char* name;
        int saved;  // 0: none stored
        // Separates a store without the key from one that holds 0: the first is a new player, the
        // second a damaged value that is repaired.
        bool store;
        int opened;
        int expectScene;
        int expectStored;  // -1: nothing stored
        bool warns;
    };
    // Valid scenes are 1 to 3. A valid number wins over the scene that was opened, while an
    // invalid one is replaced by 1 both on screen and in the store.
    const Case cases[] = {
        {"fresh store opened on scene 3 goes to 1", 0, false, 3, 1, -1, false},
        {"saved 2 opened on 1", 2, true, 1, 2, 2, false},
        {"saved 3 opened on 3 stays", 3, true, 3, 3, 3, false},
        {"saved 7 is past the last level scene", 7, true, 2, 1, 1, true},
        {"saved 0 names the Armory", 0, true, 1, 1, 1, true},
        {"saved -4", -4, true, 3, 1, 1, true},
    };
    for (const Case& c : cases) {
        LevelTestScene level({}, false);
        // The expected warning is registered before Open, because the scene's start writes it.
        if (c.warns)
            level.world.ExpectLog(LogLevel::Warning, "saved scene number " + std::to_string(c.saved) +
                                                         " is outside 1..3; opening scene 1");
        if (c.store) Prefs::SetInt("lastPlayedLevel", c.saved);
        level.Open(c.opened);  // the scene's start asks for the load; it happens at the frame's end
        // Open returns after the frame in which the load took place, so the redirected scene is
        // already the active one.
        EXPECT_EQ(level.activeScene(), c.expectScene) << c.name;
        if (c.expectStored >= 0)
            EXPECT_EQ(Prefs::GetInt("lastPlayedLevel", -99), c.expectStored) << c.name;
        else
            EXPECT_FALSE(Prefs::HasKey("lastPlayedLevel")) << c.name;
        EXPECT_EQ(CountLogged(level.world.log(), "saved scene number", LogLevel::Warning), c.warns ? 1 : 0) << c.name;
        // One more frame lets the new scene's own start run; it must agree with the stored number
        // and not ask for another load.
        level.world.Step();  // the new scene starts and stays
        EXPECT_EQ(level.activeScene(), c.expectScene) << c.name;
        EXPECT_EQ(level.world.log().Count(LogLevel::Error), 0) << c.name << "\n" << level.Problems();
    }
}

// ----- rides and waves --------------------------------------------------------------------------

TEST(InGameUIFlow, RideStartClosesTheFloorStartsTheElevatorAndSpawnsAfterSixSeconds) {
    LevelTestScene level;
    InGameUI& ui = level.ui();
    level.StartRide();

    // The areas get their close trigger at once but stay active for about a second, so the
    // animation can be seen.
    for (const auto& area : ui.elevatorAreas) EXPECT_EQ(area->TriggerCount("close"), 1);
    EXPECT_EQ(level.elevatorAnimator().TriggerCount("Start"), 1);
    EXPECT_FLOAT_EQ(level.elevatorAnimator().GetFloat("ElevatorSpeed"), 1);
    EXPECT_TRUE(ui.cameras[1]->activeSelf());
    EXPECT_FALSE(ui.cameras[0]->activeSelf());
    EXPECT_EQ(ui.allEnemy, 5);  // waves 0..4 of the level, one enemy each
    auto& sign = level.Find<game::NumberSetter>();
    // The sign over the elevator shows the level number, which is 1 on a fresh store.
    EXPECT_EQ(ShownDigit(*sign.first), 1);
    EXPECT_FALSE(ui.onFight);

    level.world.StepSeconds(1.05f);
    EXPECT_TRUE(ui.onFight);
    for (const auto& area : ui.elevatorAreas) EXPECT_FALSE(area->gameObject().activeSelf());

    level.world.StepSeconds(4.8f);  // 5.85 s into the ride
    // 1.05 + 4.8 = 5.85 s is just short of the six-second spawn delay; the 0.2 s that follow cross
    // it.
    EXPECT_TRUE(level.LiveEnemies().empty());
    level.world.StepSeconds(0.2f);
    EXPECT_EQ(level.LiveEnemies().size(), 1u);
    // Waves are counted from 0, so the first one out is wave 0.
    EXPECT_EQ(level.NewlyPlacedWaves(), std::vector<int>({0}));
}

TEST(InGameUIFlow, WaveOrderFollowsTheWaveCount) {
    struct Case {
        int waveCount;
        std::vector<int> order;
    };
    // A ride plays up to seven waves in order and then the last one of the table: with 12 waves, 0
    // to 6 are followed by 11, and with 5 waves, 0 to 3 are followed by 4.
    const Case cases[] = {
        {5, {0, 1, 2, 3, 4}},
        {8, {0, 1, 2, 3, 4, 5, 6, 7}},
        {12, {0, 1, 2, 3, 4, 5, 6, 11}},
    };
    for (const Case& c : cases) {
        LevelConfig config;
        config.waveCount = c.waveCount;
        LevelTestScene level(config);
        // PlayRide clears the waves as they come and returns the order in which they appeared.
        EXPECT_EQ(level.PlayRide(), c.order) << "waveCount " << c.waveCount << "\n" << level.Problems();
        EXPECT_FALSE(level.ui().onFight) << "waveCount " << c.waveCount;
        // The index is back at 0 after the stop, ready for the next ride.
        EXPECT_EQ(level.ui().waveIndex, 0);
    }
}

TEST(InGameUIFlow, ARideEndsAtAFloorAndTheEndFillRaisesTheLevelNumber) {
    struct Case {
        int startLevel;
        bool loopAfter;
    };
    // Starting from 4 takes the level number to 5, where LevelLoop switches on; starting from 1
    // leaves it off.
    for (const Case c : {Case{1, false}, Case{4, true}}) {
        LevelTestScene level({}, false);
        Prefs::SetInt("fakeLevel", c.startLevel);
        level.Open(1);
        InGameUI& ui = level.ui();
        // Gems left on the floor: the active one flies to the character after the stop.
        auto& floorGem = level.scene().CreateGameObject("gem", ui.GemsP.get());
        auto& takenGem = level.scene().CreateGameObject("taken", ui.GemsP.get());
        // Stands for a gem that was already collected; being inactive, it must not be sent flying
        // again.
        takenGem.SetActive(false);

        // The wave tables count from 0, so level number 1 uses table 0.
        const std::vector<int> order = level.PlayRide(c.startLevel - 1);
        EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7})) << level.Problems();

        // Stopped: shopping camera, elevator ending at speed 4, the meter's end fill running.
        EXPECT_FALSE(ui.onFight);
        EXPECT_EQ(ui.waveIndex, 0);
        EXPECT_TRUE(ui.cameras[0]->activeSelf());
        EXPECT_EQ(level.elevatorAnimator().TriggerCount("End"), 1);
        EXPECT_FLOAT_EQ(level.elevatorAnimator().GetFloat("ElevatorSpeed"), 4);
        // The stop adds a GemController to the active gem only, and that component is what moves
        // it to the character.
        EXPECT_NE(floorGem.GetComponent<game::GemController>(), nullptr);
        EXPECT_EQ(takenGem.GetComponent<game::GemController>(), nullptr);
        EXPECT_TRUE(ui.endLerp);
        EXPECT_TRUE(level.world.log().Contains("EndTest", LogLevel::Info));
        // The number has not risen yet: that waits for the end of the meter's fill, not for the
        // elevator's stop.
        EXPECT_EQ(SaveLoadManager::GetFakeLevel(), c.startLevel);

        level.world.StepSeconds(2.5f);  // the floor's areas reopen 2.4 s after the stop
        for (const auto& area : ui.elevatorAreas) {
            EXPECT_TRUE(area->gameObject().activeSelf());
            EXPECT_EQ(area->TriggerCount("open"), 1);
        }

        level.world.StepSeconds(8);  // the end fill takes at most 4 s + 4 s from the bar's 0.1
        EXPECT_FALSE(ui.endLerp);
        EXPECT_EQ(SaveLoadManager::GetFakeLevel(), c.startLevel + 1);
        EXPECT_EQ(ui.levelText->text(), std::to_string(c.startLevel + 1));
        EXPECT_EQ(ui.nextLevelText->text(), std::to_string(c.startLevel + 2));
        EXPECT_EQ(ui.LevelLoop, c.loopAfter);
        // Meter and kill count start over together, since the next ride counts its enemies from
        // zero.
        EXPECT_FLOAT_EQ(ui.meterSlider->value(), 0);
        EXPECT_EQ(ui.deadEnemy, 0);
        // A level is worth 100 m, so finishing level 4 leaves the text at 400.0m.
        EXPECT_EQ(ui.meterSliderText->text(), std::to_string(c.startLevel * 100) + ".0m");
        EXPECT_EQ(level.world.log().Count(LogLevel::Warning), 0) << level.Problems();
    }
}

TEST(InGameUIFlow, TheNextRideStartsAgainFromWaveZeroWithTheNextLevelsTable) {
    LevelTestScene level;
    level.PlayRide(0);
    // Ten seconds cover the end fill, after which the zones are open again and the level number is
    // 2.
    level.world.StepSeconds(10);  // the end fill raises the level number to 2
    ASSERT_EQ(SaveLoadManager::GetFakeLevel(), 2);
    EXPECT_EQ(level.PlayRide(1), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7})) << level.Problems();
    // The sign has moved on with the level number, so both the table and the display follow the
    // new level.
    EXPECT_EQ(ShownDigit(*level.Find<game::NumberSetter>().first), 2);
}

TEST(InGameUIFlow, TestModeRidesNeverSpawnAndNeverEnd) {
    LevelConfig config;
    config.testMode = true;
    LevelTestScene level(config);
    level.StartRide();
    // 20 s is far beyond the six-second spawn delay, so an empty floor is not just a matter of
    // waiting longer.
    level.world.StepSeconds(20);
    EXPECT_TRUE(level.LiveEnemies().empty());
    EXPECT_TRUE(level.ui().onFight);
    EXPECT_TRUE(level.ui().cameras[1]->activeSelf());
}

// ----- failure and restart ----------------------------------------------------------------------

TEST(InGameUIFlow, DeathDuringARideShowsTheFailPanelAndTheRestartReplaysTheSameLevel) {
    // The store gets progress of both kinds: character level and skills, which a failure wipes,
    // and level number, purchases and coins, which outlast it.
    LevelTestScene level({}, false);
    Prefs::SetInt("fakeLevel", 3);
    Prefs::SetInt("characterLevel", 2);
    Prefs::SetInt("skillLevel6", 2);
    Prefs::SetInt("skillLevel9", 1);
    Prefs::SetInt("incremental1", 4);
    Prefs::SetInt("incremental2", 2);
    Prefs::SetString("Currency_Coins", "75");
    level.Open(1);
    InGameUI& ui = level.ui();
    EXPECT_EQ(ui.level, 2);
    EXPECT_EQ(ui.characterSkillLevels[game::SkillSlot::kSpeed], 2);

    level.StartRide();
    // The first wave is due 6 s into the ride, so 7 s leaves live enemies at the moment of death.
    level.world.StepSeconds(7);  // the first wave is out
    ASSERT_FALSE(level.LiveEnemies().empty());
    level.combat().TakeDamage(1000);  // the hub starts the fail routine on its own object
    EXPECT_TRUE(ui.levelFailed);
    // A failure sets both flags; a completed level sets levelFinished alone.
    EXPECT_TRUE(ui.levelFinished);
    const auto& events = level.world.analytics().events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, AnalyticsEventKind::LevelFailed);
    EXPECT_EQ(events[1].level, 3);
    // The store is reset at the moment of death, not on restart, so quitting from the fail panel
    // cannot keep the skills.
    EXPECT_EQ(Prefs::GetInt("characterLevel", -1), 0);
    for (int id = 0; id < 10; ++id) EXPECT_EQ(Prefs::GetInt("skillLevel" + std::to_string(id), -1), 0) << id;
    EXPECT_EQ(ui.level, 2);  // the running scene keeps its own values
    EXPECT_EQ(ui.characterSkillLevels[game::SkillSlot::kSpeed], 2);
    int sadShown = 0;
    for (int i = 0; i < ui.sadEmojisHolder->childCount(); ++i)
        sadShown += ui.sadEmojisHolder->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    // One emoji out of the holder's children is switched on, whichever it is, so the test does not
    // depend on the choice.
    EXPECT_EQ(sadShown, 1);

    // The panel opens 0.2 s after the death: still closed at 0.15 s, open at 0.25 s.
    level.world.StepSeconds(0.15f);
    EXPECT_FALSE(Active(ui.levelFailPanel));
    level.world.StepSeconds(0.1f);
    EXPECT_TRUE(Active(ui.levelFailPanel));
    EXPECT_FALSE(Active(ui.pauseButton));
    EXPECT_FALSE(Active(ui.levelIndicator));
    EXPECT_FALSE(ui.progressSlider->gameObject().activeSelf());

    // Restart: the transition plays, and one reload of this scene follows 1 s later.
    level.world.haptics().requested.clear();
    ui.RestartLevel();
    ui.RestartLevel();  // ignored: a scene change is under way
    EXPECT_TRUE(ui.isLoading);
    EXPECT_TRUE(ui.transitionCircleAnim->GetBool("on"));
    // A single haptic shows that the second RestartLevel call was dropped before it did any work.
    EXPECT_EQ(level.world.haptics().requested, std::vector<engine::HapticPreset>({engine::HapticPreset::Selection}));
    level.world.StepSeconds(0.9f);
    // At 0.9 s the old UI object is still the one in the scene, so the reload has not happened
    // yet.
    EXPECT_EQ(level.scene().FindObjectOfType<InGameUI>(), &ui);
    level.world.StepSeconds(0.2f);
    ASSERT_EQ(level.activeScene(), 1);
    // The reload has replaced the scene, so `ui` must not be used from here on; the new UI is
    // fetched under another name.
    InGameUI& again = level.ui();
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 3);
    EXPECT_EQ(again.levelText->text(), "3");
    EXPECT_EQ(again.level, 0);
    EXPECT_EQ(again.characterLevelText->text(), "LVL 1");
    for (int slot : again.characterSkillLevels) EXPECT_EQ(slot, 0);
    // Index 0 reads the key incremental1: the stored keys count from 1 and the lookup from 0.
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(0), 4);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(1), 2);
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Coins), 75);
    EXPECT_FALSE(again.levelFailed);
    EXPECT_FALSE(Active(again.levelFailPanel));
    EXPECT_TRUE(Active(again.tapToStartPanel));
}

TEST(InGameUIFlow, AWaveClearedAfterTheDeathNeitherStopsTheRideNorRaisesTheLevel) {
    LevelConfig config;
    config.waveCount = 5;
    LevelTestScene level(config);
    InGameUI& ui = level.ui();
    level.StartRide();
    // Just past the six-second delay, so wave 0 is on the floor.
    level.world.StepSeconds(6.2f);
    // Clear waves 0 to 3; wave 4, the ride's last, is then on the floor.
    for (int wave = 0; wave < 4; ++wave) {
        // Leaves time for the next wave to appear, so that KillAll has enemies to clear on each
        // pass.
        level.world.StepSeconds(1.2f);
        level.KillAll();
    }
    level.world.StepSeconds(1.2f);
    // The last wave runs under index 7 even in a five-wave ride, where the waves between are
    // skipped.
    ASSERT_EQ(ui.waveIndex, 7);
    ASSERT_FALSE(level.LiveEnemies().empty());

    // The death has to come before the last kill: in the other order the ride would end normally
    // and raise the level.
    level.combat().TakeDamage(1000);
    level.KillAll();  // the blades and shots in flight finish the last wave
    level.world.StepSeconds(12);
    // 12 s is enough for a stop and a full end fill, so an unchanged level number shows that
    // neither was started.
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 1);
    EXPECT_FALSE(ui.endLerp);
    EXPECT_TRUE(ui.cameras[1]->activeSelf());
    EXPECT_EQ(level.elevatorAnimator().TriggerCount("End"), 0);
    EXPECT_TRUE(Active(ui.levelFailPanel));

    // Gems picked up after the death offer no level-up and save no character level.
    level.ledger().UpdateCurrency(25, game::CurrencyTypes::Gem, false, false);
    // 25 gems would pay for the first level, which needs 10, so only the failed state holds the
    // level-up back.
    ui.UpdateXpBar();
    level.world.StepSeconds(3);
    EXPECT_EQ(ui.level, 0);
    // The 0 was written by the failure, and the late gems have not overwritten it.
    EXPECT_EQ(Prefs::GetInt("characterLevel", -1), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Active(ui.skillPanel));
}

// ----- completion and the next scene ------------------------------------------------------------

TEST(InGameUIFlow, DeveloperKeyCCompletesTheLevelWithThePrizeCountUp) {
    LevelTestScene level;
    InGameUI& ui = level.ui();
    // The shortcut keys are ignored unless developer mode is on, so it is enabled before the key
    // press.
    engine::DeveloperMode::SetEnabled(true);
    level.world.input().PressKey(engine::KeyCode::C);
    level.world.Step();
    EXPECT_TRUE(ui.levelFinished);
    EXPECT_FALSE(ui.levelFailed);
    // back() picks the newest event, since the level start is already in the list.
    EXPECT_EQ(level.world.analytics().events.back().kind, AnalyticsEventKind::LevelCompleted);
    EXPECT_FALSE(Active(ui.levelCompletePanel));
    level.world.StepSeconds(0.25f);
    EXPECT_TRUE(Active(ui.levelCompletePanel));
    EXPECT_TRUE(Active(ui.confettiRain));
    EXPECT_FALSE(Active(ui.pauseButton));
    // The count-up has not begun when the panel opens, so the text still shows 0 without a plus
    // sign.
    EXPECT_EQ(ui.prizeMoneyText->text(), "0");
    level.world.StepSeconds(0.9f);  // 0.7 s, then the count-up of 0.2 s
    EXPECT_EQ(ui.prizeMoneyText->text(), "+" + std::to_string(ui.levelEndPrizeMoney));
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Coins), 0);  // shown, never credited
}

// A stray key on a player's keyboard must not fail the level or hand out coins and gems.
TEST(InGameUIFlow, DeveloperKeysDoNothingWithoutDev) {
    LevelTestScene level;
    for (engine::KeyCode key : {engine::KeyCode::C, engine::KeyCode::F, engine::KeyCode::Space, engine::KeyCode::A,
                                engine::KeyCode::T}) {
        level.world.input().PressKey(key);
        // One frame per key, so that each press is seen on its own.
        level.world.Step();
    }
    level.world.StepSeconds(1);
    EXPECT_FALSE(level.ui().levelFinished);
    EXPECT_FALSE(Active(level.ui().levelFailPanel));
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Coins), 0);
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Gem), 0);
    EXPECT_EQ(level.ui().level, 0);
    // A completion or failure would have added a second event even if its panel were closed again.
    EXPECT_EQ(level.world.analytics().events.size(), 1u) << "only the level start";
}

TEST(InGameUIFlow, DeveloperKeysForCoinsAndGems) {
    LevelTestScene level;
    engine::DeveloperMode::SetEnabled(true);
    level.world.input().PressKey(engine::KeyCode::Space);
    level.world.Step();
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Coins), 100);
    level.world.input().PressKey(engine::KeyCode::T);  // 21 gems against a need of 10: one level-up
    level.world.Step();
    EXPECT_EQ(level.ui().level, 1);
    // The 11 gems beyond the need are dropped, just as with gems picked up in play.
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Gem), 0);
    EXPECT_EQ(level.ui().characterLevelText->text(), "LVL 2");
}

TEST(InGameUIFlow, NextLevelLoadsTheFollowingSceneOnceAndWrapsAfterTheLast) {
    struct Case {
        int scene;
        int next;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 1}}) {
        LevelTestScene level({}, false);
        Prefs::SetInt("lastPlayedLevel", c.scene);
        // The level number and the scene number are separate: the number goes on from 6 to 7 while
        // the scene wraps from 3 to 1.
        Prefs::SetInt("fakeLevel", 6);
        level.Open(c.scene);
        ASSERT_EQ(level.activeScene(), c.scene);
        InGameUI& ui = level.ui();
        ui.LoadNextLevel();
        ui.LoadNextLevel();  // a second press while loading changes nothing
        // Raised once although the button was pressed twice, and already saved before the new
        // scene loads.
        EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 7);
        EXPECT_TRUE(ui.transitionCircleAnim->GetBool("on"));
        level.world.StepSeconds(0.4f);
        EXPECT_EQ(level.activeScene(), c.scene);
        level.world.StepSeconds(0.2f);  // 0.5 s of real time
        EXPECT_EQ(level.activeScene(), c.next) << "from scene " << c.scene;
        EXPECT_EQ(Prefs::GetInt("lastPlayedLevel", -1), c.next);
        // The new scene's start compares itself with the saved scene number; had that not been
        // updated first, it would send the player back.
        level.world.Step();
        EXPECT_EQ(level.activeScene(), c.next);
        EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 7);
        EXPECT_EQ(level.ui().levelText->text(), "7");
    }
}

TEST(InGameUIFlow, NextLevelWaitsInRealTimeWhileTheGameIsFrozen) {
    LevelTestScene level;
    // Pausing sets the time scale to 0, so a wait in scaled time would never end if the scale were
    // not restored.
    level.ui().PauseGame();
    level.ui().LoadNextLevel();  // restores time scale 1 itself
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    level.world.StepSeconds(0.6f);
    EXPECT_EQ(level.activeScene(), 2);
}

// ----- screen set-up ----------------------------------------------------------------------------

TEST(InGameUIFlow, CanvasReferenceWidthFollowsTheScreensAspect) {
    struct Case {
        glm::vec2 screen;
        float width;
    };
    // The width depends on height divided by width: 1.6 gives 3000 but 1.599 gives 4100, and the
    // tall screens at 1.95 and 2.22 get 2560.
    const Case cases[] = {
        {{1080, 2400}, 2560}, {{1536, 2048}, 4100}, {{1080, 1920}, 3000},
        {{1000, 1600}, 3000}, {{1000, 1950}, 2560}, {{1000, 1599}, 4100},
    };
    LevelTestScene level;
    auto* scaler = level.ui().GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    for (const Case& c : cases) {
        level.world.app().input().screenSize = c.screen;
        // Called by hand because the screen size changes after the scene has already started.
        level.ui().RescaleCanvas();
        EXPECT_FLOAT_EQ(scaler->referenceResolution.x, c.width) << c.screen.x << " x " << c.screen.y;
        // The reference height stays at 1440 for every aspect in the table; only the width
        // changes.
        EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 1440);
    }
}
