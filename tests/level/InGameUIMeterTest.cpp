#include <gtest/gtest.h>

#include "LevelTestScene.h"
#include "level/FillLoader.h"
#include "level/NumberSetter.h"
#include "platform/prefs/Prefs.h"

using engine::LogLevel;
using engine::Prefs;
using game::InGameUI;
using game::SaveLoadManager;
using leveltest::LevelTestScene;

namespace {

int CountInfo(const engine::LogCapture& log, std::string_view text) {
    int n = 0;
    for (const auto& e : log.entries)
        n += (e.level == LogLevel::Info && e.message.find(text) != std::string::npos) ? 1 : 0;
    return n;
}

// A scene whose driver has started; the meter is driven by hand (no ride runs).
struct MeterScene {
    LevelTestScene level;
    InGameUI& ui;
    explicit MeterScene(int levelNumber = 1) : level({}, false), ui(Open(level, levelNumber)) {}
    static InGameUI& Open(LevelTestScene& l, int levelNumber) {
        Prefs::SetInt("fakeLevel", levelNumber);
        l.Open(1);
        return l.ui();
    }
    float bar() const { return ui.meterSlider->value(); }
    const std::string& label() const { return ui.meterSliderText->text(); }
    void SetBar(float v) {
        ui.meterSlider->SetValue(v);
        ui.SetMeterText();
    }
};

}  // namespace

TEST(InGameUIMeter, LabelIsTheRidesMetresWithOneDecimal) {
    struct Case {
        int levelNumber;
        float bar;
        const char* label;
    };
    const Case cases[] = {
        {1, 0, "0.0m"}, {1, 0.5f, "50.0m"}, {3, 0, "200.0m"}, {2, 0.123f, "112.3m"}, {12, 1, "1200.0m"},
    };
    for (const Case& c : cases) {
        MeterScene meter(c.levelNumber);
        meter.SetBar(c.bar);
        EXPECT_EQ(meter.label(), c.label) << "level " << c.levelNumber << " bar " << c.bar;
    }
}

TEST(InGameUIMeter, StartFillCreepsToATenthInAboutTenSeconds) {
    MeterScene meter;
    meter.ui.StartMeter(20);
    EXPECT_EQ(meter.ui.allEnemy, 20);
    meter.level.world.StepSeconds(5);
    EXPECT_NEAR(meter.bar(), 0.05f, 0.002f);
    meter.level.world.StepSeconds(4.8f);
    EXPECT_LT(meter.bar(), 0.1f);
    meter.level.world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(meter.bar(), 0.1f);
    EXPECT_EQ(meter.label(), "10.0m");
}

TEST(InGameUIMeter, EachCountedDeathStepsTowardItsShareOfTheRide) {
    struct Case {
        const char* name;
        float from;
        int allEnemy;
        int deaths;
        float target;
        float notYetAt;  // seconds at which the step has not arrived
        float doneBy;    // seconds by which it has
    };
    const Case cases[] = {
        // Far from the target: 0.02 x T / v per second, about 12 s from 0.1 to 0.5.
        {"far step", 0.1f, 2, 1, 0.5f, 10, 13},
        // Within 0.1 of the target: 0.007 x T / v per second.
        {"near step", 0.45f, 20, 10, 0.5f, 5, 8},
    };
    for (const Case& c : cases) {
        MeterScene meter;
        meter.ui.allEnemy = c.allEnemy;
        meter.SetBar(c.from);
        meter.ui.deadEnemy = c.deaths - 1;
        meter.ui.SetMeter(1);
        EXPECT_EQ(meter.ui.deadEnemy, c.deaths);
        meter.level.world.StepSeconds(c.notYetAt);
        EXPECT_GT(meter.bar(), c.from) << c.name;
        EXPECT_LT(meter.bar(), c.target) << c.name;
        meter.level.world.StepSeconds(c.doneBy - c.notYetAt);
        EXPECT_FLOAT_EQ(meter.bar(), c.target) << c.name;
    }
}

TEST(InGameUIMeter, ANewDeathRestartsTheStepFromWhereTheBarIs) {
    MeterScene meter;
    meter.ui.allEnemy = 4;
    meter.SetBar(0.1f);
    meter.ui.SetMeter(1);  // target 0.3
    meter.level.world.StepSeconds(2);
    const float reached = meter.bar();
    ASSERT_GT(reached, 0.1f);
    ASSERT_LT(reached, 0.3f);
    meter.ui.SetMeter(1);  // target 0.5
    meter.level.world.Step();
    EXPECT_GE(meter.bar(), reached);
    meter.level.world.StepSeconds(30);
    EXPECT_FLOAT_EQ(meter.bar(), 0.5f);
    EXPECT_EQ(CountInfo(meter.level.world.log(), "LerpTest"), 2);
}

TEST(InGameUIMeter, TheDeathThatCompletesTheCountStartsNoStep) {
    MeterScene meter;
    meter.ui.allEnemy = 3;
    meter.SetBar(0.1f);
    for (int i = 0; i < 5; ++i) meter.ui.SetMeter(1);
    EXPECT_EQ(meter.ui.deadEnemy, 5);
    EXPECT_EQ(CountInfo(meter.level.world.log(), "LerpTest"), 2);  // deaths 1 and 2 only
}

TEST(InGameUIMeter, EndFillFillsTheBarThenRaisesTheLevelNumber) {
    struct Case {
        int levelNumber;
        float from;
        float notYetAt;
        float doneBy;
        bool loop;
        const char* label;
    };
    const Case cases[] = {
        {4, 0.9f, 1.9f, 2.1f, true, "400.0m"},   // 0.05 per second from 0.8 on: 2 s
        {1, 0.5f, 5.4f, 5.6f, false, "100.0m"},  // 1.5 s to 0.8, then 4 s
    };
    for (const Case& c : cases) {
        MeterScene meter(c.levelNumber);
        meter.ui.allEnemy = 10;
        meter.SetBar(c.from);
        meter.ui.EndMeter();
        EXPECT_TRUE(meter.ui.endLerp);
        EXPECT_EQ(meter.label(), c.label) << "the floor reached shows at the stop";
        EXPECT_FLOAT_EQ(meter.ui.endLerpValue, c.from);
        EXPECT_EQ(meter.ui.tempLevel, c.levelNumber);
        meter.ui.SetMeter(1);  // deaths during the end fill start no step
        EXPECT_EQ(CountInfo(meter.level.world.log(), "LerpTest"), 0);
        EXPECT_EQ(CountInfo(meter.level.world.log(), "EndTest"), 1);

        meter.level.world.StepSeconds(c.notYetAt);
        EXPECT_EQ(SaveLoadManager::GetFakeLevel(), c.levelNumber);
        EXPECT_TRUE(meter.ui.endLerp);
        meter.level.world.StepSeconds(c.doneBy - c.notYetAt);
        EXPECT_EQ(SaveLoadManager::GetFakeLevel(), c.levelNumber + 1);
        EXPECT_FALSE(meter.ui.endLerp);
        EXPECT_EQ(meter.ui.LevelLoop, c.loop);
        EXPECT_FLOAT_EQ(meter.bar(), 0);
        EXPECT_EQ(meter.ui.deadEnemy, 0);
        EXPECT_EQ(meter.label(), c.label);
        EXPECT_EQ(meter.ui.levelText->text(), std::to_string(c.levelNumber + 1));
        EXPECT_EQ(meter.ui.nextLevelText->text(), std::to_string(c.levelNumber + 2));
    }
}

TEST(InGameUIMeter, EndMeterStopsARunningStep) {
    MeterScene meter;
    meter.ui.allEnemy = 2;
    meter.SetBar(0.1f);
    meter.ui.SetMeter(1);
    meter.level.world.StepSeconds(1);
    meter.ui.EndMeter();
    meter.level.world.StepSeconds(10);
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 2);
    EXPECT_FLOAT_EQ(meter.bar(), 0);  // no step came back to move it after the reset
    meter.level.world.StepSeconds(5);
    EXPECT_FLOAT_EQ(meter.bar(), 0);
}

// The next ride used to cut the end fill off through the shared starter, so the level number
// never rose, the meter stayed in its end-fill mode and the spent table entry was replayed.
TEST(InGameUIMeter, ARideStartedDuringTheEndFillFinishesItFirst) {
    LevelTestScene level;
    InGameUI& ui = level.ui();
    level.PlayRide(0);
    ASSERT_TRUE(ui.endLerp);
    level.world.StepSeconds(1);  // the character waits on the start zone: the fill is still running
    ASSERT_TRUE(ui.endLerp);

    level.StartRide();
    EXPECT_FALSE(ui.endLerp);
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 2);
    EXPECT_EQ(ui.levelText->text(), "2");
    EXPECT_EQ(ui.nextLevelText->text(), "3");
    EXPECT_EQ(ui.deadEnemy, 0);
    EXPECT_EQ(ui.allEnemy, 5);
    auto& sign = level.Find<game::NumberSetter>();
    EXPECT_TRUE(sign.first->GetChild(2)->gameObject().activeSelf());

    // The ride plays level 2's table to its end, and its own end fill raises the number again.
    EXPECT_EQ(level.FightRide(1), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7})) << level.Problems();
    EXPECT_FALSE(ui.onFight);
    level.world.StepSeconds(10);
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 3);
    EXPECT_EQ(ui.meterSliderText->text(), "200.0m");
    EXPECT_EQ(level.world.log().Count(LogLevel::Warning), 0) << level.Problems();
}

// The same through the start zone's own timing: a short ride leaves the bar below 0.1, so its
// end fill needs more than the 2.4 s + 5 s after which a character waiting on the start zone
// starts the next ride.
TEST(InGameUIMeter, AShortRideThenAWaitOnTheStartZoneRaisesTheLevelBeforeTheNextRide) {
    leveltest::LevelConfig config;
    config.waveCount = 5;  // five quick kills: the bar stops near 0.08
    LevelTestScene level(config);
    InGameUI& ui = level.ui();
    game::FillLoader* startZone = nullptr;
    for (game::FillLoader* loader : level.scene().FindObjectsOfType<game::FillLoader>(true))
        if (loader->CompareTag("StartLevel")) startZone = loader;
    ASSERT_NE(startZone, nullptr);
    game::FillLoader& zone = *startZone;
    zone.fillTime = 5;  // the case's own: the game's start zone fills in LevelTables::kStartFillSeconds
    engine::GameObject& startArea = ui.elevatorAreas[0]->gameObject();
    ui.StartLevel();

    zone.StartFillingForStart();
    level.world.StepSeconds(5.05f);
    ASSERT_TRUE(ui.onFight || ui.cameras[1]->activeSelf());
    zone.ExitFilling();  // the zone closes under the character a second into the ride
    level.world.StepSeconds(6.1f);
    for (int guard = 0; guard < 100 && ui.onFight; ++guard) {  // every wave dies as it lands
        level.KillAll();
        level.world.Step();
    }
    ASSERT_FALSE(ui.onFight);
    ASSERT_LT(ui.endLerpValue, 0.085f);  // so the end fill needs over 7.55 s

    level.world.StepSeconds(2.5f);  // the areas reopen; the character still stands there
    ASSERT_TRUE(startArea.activeSelf());
    zone.StartFillingForStart();
    level.world.StepSeconds(4.9f);
    ASSERT_TRUE(ui.endLerp);  // the end fill is still running when the zone fires
    ASSERT_EQ(game::SaveLoadManager::GetFakeLevel(), 1);
    level.world.StepSeconds(0.2f);
    EXPECT_TRUE(ui.cameras[1]->activeSelf());
    EXPECT_FALSE(ui.endLerp);
    EXPECT_EQ(game::SaveLoadManager::GetFakeLevel(), 2);
    EXPECT_EQ(ui.levelText->text(), "2");

    // Level 2's table is fresh: its waves come and the ride closes.
    zone.ExitFilling();
    level.world.StepSeconds(6.1f);
    int waves = 0;
    for (int guard = 0; guard < 100 && ui.onFight; ++guard) {
        waves += level.KillAll() > 0 ? 1 : 0;
        level.world.Step(2);
    }
    EXPECT_FALSE(ui.onFight);
    EXPECT_EQ(waves, 5);
    level.world.StepSeconds(10);
    EXPECT_EQ(game::SaveLoadManager::GetFakeLevel(), 3);
    EXPECT_EQ(level.world.log().Count(LogLevel::Warning), 0) << level.Problems();
}

// ----- the 3D level number ----------------------------------------------------------------------

namespace {

struct Sign {
    engine::TestWorld world;
    game::NumberSetter* setter = nullptr;
    Sign() {
        world.scene().BeginBuild();
        engine::GameObject& root = world.scene().CreateGameObject("Sign");
        for (const char* slotName : {"first", "middle", "last"}) {  // three slots of ten digits
            engine::GameObject& slot = world.scene().CreateGameObject(slotName, &root.transform());
            for (int d = 0; d < 10; ++d)
                world.scene().CreateGameObject("digit" + std::to_string(d), &slot.transform()).SetActive(false);
        }
        setter = &root.AddComponent<game::NumberSetter>();
        world.scene().EndBuild();
        world.Step();
    }
    static int Digit(const engine::Transform& slot) {
        int shown = -1;
        for (int d = 0; d < slot.childCount(); ++d) {
            if (!slot.GetChild(d)->gameObject().activeSelf()) continue;
            if (shown >= 0) return -2;  // two digits at once
            shown = d;
        }
        return shown;
    }
};

}  // namespace

TEST(NumberSetter, ShowsUnitsFirstAndSpreadsTheSlotsByDigitCount) {
    struct Slot {
        bool active;
        int digit;
        float x;
    };
    struct Case {
        int value;
        Slot first, middle, last;  // x is checked for every active slot
    };
    const Case cases[] = {
        // A single digit leaves the units slot where the sign was built (x 0).
        {7, {true, 7, 0}, {false, -1, 0}, {false, -1, 0}},
        {42, {true, 2, -1}, {true, 4, 1}, {false, -1, 0}},
        {105, {true, 5, -1.5f}, {true, 0, 0}, {true, 1, 1.5f}},
        {10, {true, 0, -1}, {true, 1, 1}, {false, -1, 0}},
        {999, {true, 9, -1.5f}, {true, 9, 0}, {true, 9, 1.5f}},
    };
    for (const Case& c : cases) {
        Sign sign;
        game::NumberSetter& n = *sign.setter;
        n.NumberSet(c.value);
        const std::pair<const Slot*, engine::Transform*> slots[] = {
            {&c.first, n.first.get()}, {&c.middle, n.middle.get()}, {&c.last, n.last.get()}};
        for (int i = 0; i < 3; ++i) {
            const Slot& want = *slots[i].first;
            engine::Transform& slot = *slots[i].second;
            EXPECT_EQ(slot.gameObject().activeSelf(), want.active) << c.value << " slot " << i;
            if (!want.active) continue;
            EXPECT_EQ(Sign::Digit(slot), want.digit) << c.value << " slot " << i;
            EXPECT_FLOAT_EQ(slot.localPosition().x, want.x) << c.value << " slot " << i;
        }
    }
}

TEST(NumberSetter, ASingleDigitLeavesTheUnitsSlotWhereItWas) {
    Sign sign;
    sign.setter->NumberSet(42);
    sign.setter->NumberSet(7);
    EXPECT_FLOAT_EQ(sign.setter->first->localPosition().x, -1);
    EXPECT_EQ(Sign::Digit(*sign.setter->first), 7);
    EXPECT_FALSE(sign.setter->middle->gameObject().activeSelf());
    EXPECT_FALSE(sign.setter->last->gameObject().activeSelf());
}
