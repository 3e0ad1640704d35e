/*
 * Plays, stops and fades sounds through AudioManager and checks the outcome on the audio sources
 * themselves. Each test builds an AudioScene from name and volume pairs, calls the manager, and
 * reads volume or playing state from the source that Find gives for a name. Fades advance only as
 * the world is stepped, so the tests choose how much time passes between two readings. The master
 * volume and the time scale are set through static calls rather than on the scene, so their order
 * around the scene's construction and end matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/AudioManager.h"
#include "level/GameTime.h"
#include "level/SaveLoadManager.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace {

using game::AudioManager;

// A looping second of silence: long enough to be "playing" for a whole test.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    // 8000 samples at 8000 a second on one channel make the one second. Looping is set on the
    // Sound, not on the clip.
    return engine::AudioClip::Create(name, 8000, 1, std::vector<float>(8000, 0.0f));
}

struct AudioScene {
    engine::TestWorld world;
    AudioManager* audio = nullptr;

    explicit AudioScene(std::vector<std::pair<std::string, float>> records, float masterVolume = 1) {
        // Stored before the manager exists, because the sources are expected to have the scaled
        // volume right after construction. The default of 1 also replaces a value stored earlier.
        game::SaveLoadManager::SetSoundVolume(masterVolume);
        engine::Scene& scene = world.scene();
        // The sounds are added between BeginBuild and EndBuild, so the list is complete before the
        // first step.
        scene.BeginBuild();
        audio = &scene.CreateGameObject("Audio").AddComponent<AudioManager>();
        for (auto& [name, volume] : records) {
            game::Sound s;
            s.name = name;
            s.volume = volume;
            s.clip = Clip(name);
            s.loop = true;
            s.pitch = 1;
            audio->sounds.push_back(std::move(s));
        }
        scene.EndBuild();
        world.Step(1);
    }

    // Find's result is dereferenced unchecked, so pass only names that were given in the records.
    engine::AudioSource& Source(const std::string& name) { return *audio->Find(name)->source; }
    bool Playing(const std::string& name) { return Source(name).isPlaying(); }
};

TEST(AudioManagerTest, EverySoundGetsItsOwnSourceAtItsVolumeTimesTheMasterVolume) {
    AudioScene a({{"buttonClick", 0.8f}, {"pickup", 0.5f}}, 0.5f);
    EXPECT_FLOAT_EQ(a.Source("buttonClick").volume(), 0.4f);
    EXPECT_FLOAT_EQ(a.Source("pickup").volume(), 0.25f);
    EXPECT_TRUE(a.Source("pickup").loop());
    EXPECT_NE(&a.Source("buttonClick"), &a.Source("pickup"));

    game::SaveLoadManager::SetSoundVolume(1);
    // Scaling starts again from each sound's own volume: 0.8 x 1 gives 0.8, not the earlier 0.4
    // times the new master.
    a.audio->ChangeVolume();
    EXPECT_FLOAT_EQ(a.Source("buttonClick").volume(), 0.8f);
    EXPECT_FLOAT_EQ(a.Source("pickup").volume(), 0.5f);
}

TEST(AudioManagerTest, SoundsArePlayedAndStoppedByNameAndUnknownNamesAreIgnored) {
    AudioScene a({{"buttonClick", 1}, {"pickup", 1}});
    a.audio->Stop("pickup");  // not playing: nothing to do
    a.audio->Play("pickup");
    EXPECT_TRUE(a.Playing("pickup"));
    EXPECT_FALSE(a.Playing("buttonClick"));
    a.audio->Play("no such sound");
    a.audio->Stop("no such sound");
    a.audio->FadeIn("no such sound");
    a.audio->Stop("pickup");
    EXPECT_FALSE(a.Playing("pickup"));
    EXPECT_EQ(a.world.log().entries.size(), 0u);
}

TEST(AudioManagerTest, AFadeInRisesInSteadyStepsAndMayEndOneStepAbove) {
    struct Case {
        float volume;
        std::vector<float> steps;
    };
    // The target decides where the rise ends. At 0.32 the step to 0.30 is still short, so one more
    // follows and the fade ends at 0.35.
    const Case cases[] = {
        {0.3f, {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f}},
        {0.32f, {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume));
        AudioScene a({{"music", c.volume}});
        a.audio->FadeIn("music");
        EXPECT_TRUE(a.Playing("music"));
        std::vector<float> seen{a.Source("music").volume()};
        // Twelve samples outnumber the six further rises of the longer case, so a fade that ran on
        // past its end would add extra values.
        for (int i = 0; i < 12; ++i) {
            a.world.StepSeconds(0.1f);
            if (a.Source("music").volume() != seen.back()) seen.push_back(a.Source("music").volume());
        }
        ASSERT_EQ(seen.size(), c.steps.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.steps[i], 1e-5f);
    }
}

TEST(AudioManagerTest, AFadeOutStopsARunningFadeInAndKeepsTheSoundPlaying) {
    AudioScene a({{"music", 1}});
    a.audio->FadeIn("music");
    a.world.StepSeconds(0.35f);
    const float peak = a.Source("music").volume();
    EXPECT_GT(peak, 0.1f);
    a.audio->FadeOut("music");
    // Two seconds is ample for the way down. Had the fade-in kept running, it would have pushed
    // the volume up again.
    a.world.StepSeconds(2);
    EXPECT_LE(a.Source("music").volume(), 0.0f);
    EXPECT_TRUE(a.Playing("music"));
    EXPECT_FALSE(a.audio->Find("music")->isFadingIn);
}

TEST(AudioManagerTest, TwoBackgroundTracksNeverPlayTogether) {
    AudioScene a({{"backgroundMusic1", 1}, {"backgroundMusic2", 1}, {"shopMusic", 1}});
    bool drewBoth[2] = {false, false};
    for (int i = 0; i < 30; ++i) {
        // Asking by the name of the current track is where two tracks used to end up together.
        a.audio->setBackgroundSound(true, a.audio->currentBackground);
        // Comparing the two flags for inequality rejects silence as well as both tracks playing at
        // once.
        const bool one = a.Playing("backgroundMusic1");
        const bool two = a.Playing("backgroundMusic2");
        ASSERT_NE(one, two) << "exactly one track plays, draw " << i;
        drewBoth[one ? 0 : 1] = true;
        EXPECT_EQ(a.audio->currentBackground, one ? "backgroundMusic1" : "backgroundMusic2");
    }
    EXPECT_TRUE(drewBoth[0] && drewBoth[1]) << "both tracks come up in 30 draws";

    a.audio->setBackgroundSound(false, "shopMusic");
    EXPECT_TRUE(a.Playing("shopMusic"));
    EXPECT_FALSE(a.Playing("backgroundMusic1") || a.Playing("backgroundMusic2"));
    a.audio->setBackgroundSound(false, "shopMusic");  // the same: nothing happens
    EXPECT_TRUE(a.Playing("shopMusic"));
    a.audio->setBackgroundSound(true, "");
    EXPECT_FALSE(a.Playing("shopMusic"));
}

TEST(AudioManagerTest, FadesStandStillWhileTheGameIsPaused) {
    AudioScene a({{"music", 1}});
    a.audio->FadeIn("music");
    game::GameTime::SetTimeScale(0);
    a.world.StepSeconds(1);
    // 0.05 is the first step, which FadeIn sets at once. The paused second adds nothing to it.
    EXPECT_NEAR(a.Source("music").volume(), 0.05f, 1e-6f);
    game::GameTime::SetTimeScale(1);
}

}  // namespace
