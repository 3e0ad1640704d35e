/*
 * Runs the settings, pause and time-scale behaviour of the in-game UI inside the real level scene.
 * A case builds a SettingsScene, which loads scene 1 and runs its first frame, then calls the UI's
 * methods or queues input and reads back sprites, saved preferences, recorded haptics and the
 * engine's time scale. Queued keys and window events take effect at the next world step, so a step
 * must come before the checks. Preferences and time are reached through static calls, so a setting
 * meant for a scene's start has to be written before that scene is opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "LevelTestScene.h"
#include "level/GameTime.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/SdlInputSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Haptics.h"

using engine::HapticPreset;
using engine::LogLevel;
using engine::Prefs;
using game::CurrencyTypes;
using game::InGameUI;
using leveltest::LevelTestScene;

namespace {

// Tells the side a switch shows: the cases expect x 45 for on and x -45 for off, with y staying at
// -5.4.
glm::vec2 HandleAt(const engine::Ref<engine::Image>& handle) {
    return handle->GetComponent<engine::RectTransform>()->anchoredPosition();
}

// The level scene with a sprite of its own for each state of the sound icon and the switches, so
// that a case sees which one the driver chose (the game's switch handle is one disc for both).
leveltest::LevelConfig DistinctSprites() {
    leveltest::LevelConfig config;
    // Runs on the built scene before its first frame, so the sprites the driver picks at scene
    // start already come from this set.
    config.adjust = [](engine::Scene& scene) {
        InGameUI& ui = *scene.FindObjectOfType<InGameUI>(true);
        ui.soundOnSprite = engine::SpriteRef("sound_on");
        ui.soundOffSprite = engine::SpriteRef("sound_off");
        ui.fillToggleOnSprite = engine::SpriteRef("fill_on");
        ui.fillToggleOffSprite = engine::SpriteRef("fill_off");
        ui.handleToggleOnSprite = engine::SpriteRef("handle_on");
        ui.handleToggleOffSprite = engine::SpriteRef("handle_off");
    };
    return config;
}

// The reference `ui` is bound from `level`, so `level` must stay declared first: members are
// initialised in declaration order. The reference belongs to the loaded scene and does not follow
// a change of scene.
struct SettingsScene {
    LevelTestScene level{DistinctSprites()};
    InGameUI& ui;
    SettingsScene() : ui(level.ui()) {}
    engine::HapticsRecorder& haptics() { return level.world.haptics(); }
    // Looks the sound up by name. If it is missing, the case is marked as failed and the first
    // sound is returned, because a reference has to refer to something; an empty list makes at(0)
    // throw.
    game::Sound& click() {
        for (game::Sound& sound : level.Find<game::AudioManager>().sounds)
            if (sound.name == "buttonClick") return sound;
        ADD_FAILURE() << "the level has no button click";
        return level.Find<game::AudioManager>().sounds.at(0);
    }
    // The volume on the playing source, as opposed to the sound's own `volume` setting. With the
    // slider at 0.5 it is half of that setting.
    float clickVolume() { return click().source->volume(); }
};

// The window's own events, as the host's SDL source reads them, on top of the test's script.
class WindowEvents final : public engine::IInputSource {
public:
    // Keeps a reference to the script, so the script must outlive this object.
    explicit WindowEvents(engine::ScriptedInput& script) : script_(script) {}
    // The event is zeroed first and then given just its type and window code; it waits here until
    // the next sample.
    void Queue(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        queued_.push_back(e);
    }
    // The script fills the state first and the window events are applied on top, in the order they
    // were queued. Clearing the queue makes an event count for one sample; otherwise a lost focus
    // would be reported again on later frames.
    void Sample(engine::InputState& state) override {
        script_.Sample(state);
        for (const SDL_Event& e : queued_) sdl_.Handle(e, state);
        queued_.clear();
    }

private:
    engine::ScriptedInput& script_;
    engine::SdlInputSource sdl_{{540, 960}};
    std::vector<SDL_Event> queued_;
};

}  // namespace

TEST(GameTime, TheFixedStepFollowsTheTimeScale) {
    engine::TestWorld world;
    world.ExpectLog(LogLevel::Error, "Time scale must be 0 or more");
    // The step is 0.02 times the scale: 0.3 gives 0.006 and 3 gives 0.06.
    const std::pair<float, float> table[] = {{1, 0.02f}, {0.3f, 0.006f}, {0, 0}, {3, 0.06f}};
    for (auto [scale, step] : table) {
        game::GameTime::SetTimeScale(scale);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), scale);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), step) << "scale " << scale;
    }
    game::GameTime::SetTimeScale(-1);  // refused by the engine: read as 0, and so is the step
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0);
    EXPECT_TRUE(world.log().Contains("Time scale must be 0 or more", LogLevel::Error));
}

TEST(InGameUISettings, AFreshStoreShowsFullVolumeAndHapticsOn) {
    SettingsScene s;
    EXPECT_FLOAT_EQ(s.ui.volumeSlider->value(), 1);
    EXPECT_EQ(s.ui.soundIcon->sprite().name, "sound_on");
    EXPECT_TRUE(s.ui.hapticIsOn);
    // The switch state reads opposite to `hapticIsOn`: Off while haptics are on, and On after
    // ToggleHaptic has turned them off.
    EXPECT_EQ(s.ui.CurrentSwitchState(), InGameUI::SwitchState::Off);
    EXPECT_EQ(s.ui.hapticFillImage->sprite().name, "fill_on");
    EXPECT_EQ(s.ui.hapticHandleImage->sprite().name, "handle_on");
    EXPECT_EQ(HandleAt(s.ui.hapticHandleImage), glm::vec2(45, -5.4f));
    // Showing the default volume does not write it to the store.
    EXPECT_FALSE(Prefs::HasKey("soundVolume"));
    EXPECT_TRUE(s.haptics().requested.empty());  // scene start plays nothing
}

TEST(InGameUISettings, TheVolumeSliderSavesTheVolumeAndSwitchesTheIcon) {
    SettingsScene s;
    // The icon changes between 0.04 and 0.05, so a volume of 0.04 is still audible but already
    // shows the off icon. Neighbouring rows expect different icons, so a row cannot pass on the
    // sprite left by the one before.
    const std::pair<float, const char*> table[] = {
        {0.04f, "sound_off"}, {0.05f, "sound_on"}, {0, "sound_off"}, {0.5f, "sound_on"}};
    for (auto [value, icon] : table) {
        s.ui.volumeSlider->SetValue(value);
        // The fallback of -1 keeps a missing key apart from a saved 0.
        EXPECT_FLOAT_EQ(Prefs::GetFloat("soundVolume", -1), value);
        EXPECT_EQ(s.ui.soundIcon->sprite().name, icon) << value;
        EXPECT_FLOAT_EQ(s.clickVolume(), s.click().volume * value) << value;
    }
    // One haptic for each of the four slider changes.
    EXPECT_EQ(s.haptics().played.size(), 4u);

    // The saved volume comes back with the next scene.
    LevelTestScene reopened(DistinctSprites(), false);
    // Written while no scene is loaded in `reopened`, because the slider takes its value at scene
    // start. 0.02 lies below the icon's threshold, hence the off icon.
    Prefs::SetFloat("soundVolume", 0.02f);
    reopened.Open(1);
    EXPECT_FLOAT_EQ(reopened.ui().volumeSlider->value(), 0.02f);
    EXPECT_EQ(reopened.ui().soundIcon->sprite().name, "sound_off");
}

TEST(InGameUISettings, TheHapticsSwitchTogglesSavesAndSilencesEveryPreset) {
    SettingsScene s;
    s.ui.ToggleHaptic();
    EXPECT_FALSE(s.ui.hapticIsOn);
    EXPECT_EQ(Prefs::GetInt("hapticState", -1), 0);
    EXPECT_EQ(s.ui.CurrentSwitchState(), InGameUI::SwitchState::On);
    EXPECT_EQ(s.ui.hapticFillImage->sprite().name, "fill_off");
    EXPECT_EQ(s.ui.hapticHandleImage->sprite().name, "handle_off");
    EXPECT_EQ(HandleAt(s.ui.hapticHandleImage), glm::vec2(-45, -5.4f));
    // Switched off: neither the menu's ticks nor a hit's knock reach the device.
    s.ui.PauseGame();
    s.ui.ResumeGame();
    s.level.combat().TakeDamage(1);
    EXPECT_TRUE(s.haptics().played.empty());
    // `requested` lists what the game asked for and `played` what got past the switch, so this
    // shows that the calls were made and then held back.
    EXPECT_FALSE(s.haptics().requested.empty());

    s.ui.ToggleHaptic();
    EXPECT_TRUE(s.ui.hapticIsOn);
    EXPECT_EQ(Prefs::GetInt("hapticState", -1), 1);
    EXPECT_EQ(HandleAt(s.ui.hapticHandleImage), glm::vec2(45, -5.4f));
    // The single tick comes from switching back on; the toggle to off, the pause, the resume and
    // the hit added nothing to the list.
    EXPECT_EQ(s.haptics().played, std::vector<HapticPreset>({HapticPreset::Selection}));

    // A saved "off" holds from the next scene's start.
    LevelTestScene reopened(DistinctSprites(), false);
    Prefs::SetInt("hapticState", 0);
    reopened.Open(1);
    EXPECT_FALSE(reopened.ui().hapticIsOn);
    EXPECT_EQ(reopened.ui().hapticFillImage->sprite().name, "fill_off");
    // With haptics on, pausing plays a Selection tick, so an empty list here shows that the saved
    // 0 was applied.
    reopened.ui().PauseGame();
    EXPECT_TRUE(reopened.world.haptics().played.empty());
}

TEST(InGameUISettings, TheNotificationsSwitchMirrorsHapticsAndSavesNothing) {
    SettingsScene s;
    // The notification switch takes its look from the haptics state instead of flipping one of its
    // own. With haptics on, this call paints it on; after ToggleHaptic the same call paints it
    // off.
    s.ui.ToggleNotification();
    EXPECT_EQ(s.ui.notificationFillImage->sprite().name, "fill_on");
    EXPECT_EQ(HandleAt(s.ui.notificationHandleImage), glm::vec2(45, -5.4f));
    s.ui.ToggleHaptic();
    s.ui.ToggleNotification();
    EXPECT_EQ(s.ui.notificationFillImage->sprite().name, "fill_off");
    EXPECT_EQ(s.ui.notificationHandleImage->sprite().name, "handle_off");
    EXPECT_EQ(HandleAt(s.ui.notificationHandleImage), glm::vec2(-45, -5.4f));
    EXPECT_EQ(Prefs::GetInt("hapticState", -1), 0);  // only the haptics toggle wrote
}

TEST(InGameUISettings, PauseFreezesTheGameAndResumeClosesThePanelAFifthOfASecondLater) {
    SettingsScene s;
    s.ui.PauseGame();
    EXPECT_TRUE(s.ui.pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0);
    EXPECT_EQ(s.haptics().played, std::vector<HapticPreset>({HapticPreset::Selection}));
    // Scaled time must stand still through the two seconds of frames stepped below.
    const float frozenAt = engine::Time::time();
    s.level.world.StepSeconds(2);
    EXPECT_FLOAT_EQ(engine::Time::time(), frozenAt);

    s.ui.ResumeGame();
    // The time scale returns at once, while the panel stays for its closing delay. The checks at
    // 0.15 s and 0.25 s after the resume bracket the 0.2 s.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    s.level.world.StepSeconds(0.15f);
    EXPECT_TRUE(s.ui.pausePanel->activeSelf());
    s.level.world.StepSeconds(0.1f);
    EXPECT_FALSE(s.ui.pausePanel->activeSelf());
}

TEST(InGameUISettings, EscapeOpensThePauseMenuAndClosesItAgain) {
    SettingsScene s;
    s.level.world.input().PressKey(engine::KeyCode::Escape);
    s.level.world.Step();
    EXPECT_TRUE(s.ui.pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The same key now resumes, because the menu is open.
    s.level.world.input().PressKey(engine::KeyCode::Escape);
    s.level.world.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Longer than the 0.2 s closing delay, so the panel has had time to go.
    s.level.world.StepSeconds(0.3f);
    EXPECT_FALSE(s.ui.pausePanel->activeSelf());
    EXPECT_FALSE(s.ui.IsPaused());
}

// A player who switches windows or minimises finds the game paused, not lost.
TEST(InGameUISettings, LosingTheWindowOpensThePauseMenu) {
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        SettingsScene s;
        WindowEvents window(s.level.world.input());
        s.level.world.app().SetInputSource(&window);
        // Frames without a window event show that swapping the input source does not itself pause
        // the game.
        s.level.world.Step(3);
        EXPECT_FALSE(s.ui.pausePanel->activeSelf());
        window.Queue(SDL_WINDOWEVENT_SIZE_CHANGED);  // a resize alone does not pause
        s.level.world.Step();
        EXPECT_FALSE(s.ui.IsPaused()) << int(event);
        window.Queue(event);
        s.level.world.Step();
        EXPECT_TRUE(s.ui.pausePanel->activeSelf()) << int(event);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << int(event);
        window.Queue(event);  // a second loss leaves the menu as it is
        s.level.world.Step(2);
        EXPECT_TRUE(s.ui.IsPaused());
        s.ui.ResumeGame();
        s.level.world.StepSeconds(0.3f);
        EXPECT_FALSE(s.ui.pausePanel->activeSelf());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        // `window` is destroyed before `s`, so the app must be given back the world's own input
        // first, or it would keep a pointer to a dead object.
        s.level.world.app().SetInputSource(&s.level.world.input());
    }
}

// A pause during a level-up's slow motion holds it; a pause over the cards returns to the cards.
TEST(InGameUISettings, APauseDuringALevelUpKeepsTheGameStillAndReturnsToTheCards) {
    SettingsScene s;
    // Ten gems and a refresh of the XP bar start the level-up without a fight.
    s.level.ledger().UpdateCurrency(10, CurrencyTypes::Gem, false, false);
    s.ui.UpdateXpBar();
    s.level.world.StepSeconds(1.1f);  // blending toward 0.3
    // A scale strictly between 0 and 1 proves that the slow motion is under way; without it the
    // pause below would test nothing about the blend.
    ASSERT_LT(engine::Time::timeScale(), 1);
    ASSERT_GT(engine::Time::timeScale(), 0);
    s.ui.PauseGame();
    s.level.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the blend does not undo the pause";
    s.ui.ResumeGame();
    // The cap of 600 frames turns a panel that never opens into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && !s.ui.skillPanel->activeSelf(); ++frame) s.level.world.Step();
    ASSERT_TRUE(s.ui.skillPanel->activeSelf());
    s.level.world.Step(2);

    s.level.world.input().PressKey(engine::KeyCode::Escape);
    s.level.world.Step();
    EXPECT_TRUE(s.ui.pausePanel->activeSelf());
    // Unlike a resume into the running game, this one goes back to a scale of 0, where a wait in
    // scaled time would never end.
    s.level.world.input().PressKey(engine::KeyCode::Escape);
    s.level.world.Step();
    EXPECT_FALSE(s.ui.pausePanel->activeSelf()) << "closes at once: no scaled delay can run";
    EXPECT_TRUE(s.ui.skillPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "still frozen for the choice";
}

TEST(InGameUISettings, TheFifthPressOfTheHiddenControlTriplesTheSpeed) {
    SettingsScene s;
    s.ui.PauseGame();
    // The first four presses are only counted and leave the pause in place. The fifth sets the
    // scale to 3, which makes the fixed step 3 * 0.02 = 0.06, closes the panel without a delay and
    // resets the count to 0.
    for (int press = 1; press <= 4; ++press) {
        s.ui.IncreaseTimeScale();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << press;
        EXPECT_TRUE(s.ui.pausePanel->activeSelf()) << press;
    }
    s.ui.IncreaseTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.06f);
    EXPECT_FALSE(s.ui.pausePanel->activeSelf());
    EXPECT_EQ(s.ui.timescalePressCount, 0);
    s.ui.IncreaseTimeScale();  // counting starts again
    EXPECT_EQ(s.ui.timescalePressCount, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3);
}

TEST(InGameUISettings, CustomEventsCarryTheirNameAndNumber) {
    SettingsScene s;
    InGameUI::SendCustomEvent("shop_opened", 4);
    // Takes the latest event, so anything recorded earlier does not matter. The number passed to
    // the call arrives in the event's `level` field.
    const auto& e = s.level.world.analytics().events.back();
    EXPECT_EQ(e.kind, engine::AnalyticsEventKind::Custom);
    EXPECT_EQ(e.name, "shop_opened");
    EXPECT_EQ(e.level, 4);
}
