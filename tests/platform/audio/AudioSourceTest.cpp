/*
 * Checks the AudioSource component inside a test world. Tests change the source, step the world to
 * let time pass, and read the outcome from the source itself, from the number of active voices, or
 * from one mixed sample. The mixer behind Audio is shared static state, so the fixture resets it
 * around each test.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Scene.h"

namespace engine {
namespace {

// The rate matches the 48000 Hz that Heard mixes at, so at pitch 1 one output frame is one clip
// frame.
std::shared_ptr<const AudioClip> Constant(double seconds, float value = 0.5f) {
    return AudioClip::Create("constant", 48000, 1,
                             std::vector<float>(static_cast<std::size_t>(seconds * 48000), value));
}

// A test world; its frames drive the null audio device, as the application does.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        Audio::Reset();
        object = &world.scene().CreateGameObject("Speaker");
        source = &object->AddComponent<AudioSource>();
    }
    // This body runs before the members are destroyed, so the reset happens while the world and
    // its source still exist.
    ~AudioSourceTest() override { Audio::Reset(); }

    // One output sample of everything now sounding (moves voices on by one frame).
    static float Heard() {
        float frame[2];
        Audio::Mixer().Mix(frame, 1, 48000);
        return frame[0];
    }

    TestWorld world;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthAndStops) {
    source->SetClip(Constant(0.5));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.StepSeconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    // The tolerance allows for time that moves in whole world frames.
    EXPECT_NEAR(source->time(), 0.4, 0.02);
    // 0.4 s and 0.15 s make 0.55 s, just past the 0.5 s clip.
    world.StepSeconds(0.15f);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    world.StepSeconds(0.2f);
    source->Play();  // restarts from the beginning
    EXPECT_NEAR(source->time(), 0.0, 1e-9);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The restart above must replace the running voice; a second one left behind would be counted
    // here.
    EXPECT_EQ(Audio::Mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingReachTheVoice) {
    source->SetClip(Constant(0.5));
    source->Play();
    source->SetVolume(0.5f);
    // The factors multiply: the clip's 0.5 times source volume 0.5 is 0.25, and listener volume
    // 0.5 then halves it to 0.125.
    EXPECT_NEAR(Heard(), 0.25f, 1e-6f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Heard(), 0.125f, 1e-6f);
    source->SetMute(true);
    EXPECT_EQ(Heard(), 0.0f);
    EXPECT_TRUE(source->isPlaying());  // muted, not stopped
    source->SetMute(false);
    EXPECT_NEAR(Heard(), 0.125f, 1e-6f);

    source->SetLoop(true);
    // More than two clip lengths, so the source can still be playing only because it loops.
    world.StepSeconds(1.2f);
    EXPECT_TRUE(source->isPlaying());
    source->SetLoop(false);
    source->SetPitch(2.0f);  // the rest (< 0.5 s of clip) now takes under 0.25 s
    world.StepSeconds(0.27f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenBuilt) {
    const auto clip = Constant(1.0);
    for (bool playOnAwake : {false, true}) {
        Scene& scene = world.scene();
        // Between BeginBuild and EndBuild the new source does not start, which leaves time to set
        // playOnAwake and the clip after AddComponent.
        scene.BeginBuild();
        auto& speaker = scene.CreateGameObject("Built").AddComponent<AudioSource>();
        speaker.playOnAwake = playOnAwake;
        speaker.SetClip(clip);
        EXPECT_FALSE(speaker.isPlaying());
        scene.EndBuild();
        EXPECT_EQ(speaker.isPlaying(), playOnAwake) << "playOnAwake " << playOnAwake;
    }
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsEveryVoice) {
    struct Case {
        const char* what;
        std::function<void(TestWorld&, GameObject&, AudioSource&)> act;
    };
    // Four ways to take a source out of use; each must silence both the main voice and the
    // one-shot.
    const Case cases[] = {
        {"disable component", [](TestWorld&, GameObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"deactivate object", [](TestWorld&, GameObject& o, AudioSource&) { o.SetActive(false); }},
        {"destroy component", [](TestWorld& w, GameObject&, AudioSource& s) { w.scene().Destroy(s); }},
        {"destroy object", [](TestWorld& w, GameObject& o, AudioSource&) { w.scene().Destroy(o); }},
    };
    const auto clip = Constant(2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& speaker = world.scene().CreateGameObject("Speaker");
        auto& s = speaker.AddComponent<AudioSource>();
        s.SetClip(clip);
        // The main voice loops and the one-shot lasts 2 s, so neither can end by itself within the
        // single step below.
        s.SetLoop(true);
        s.Play();
        s.PlayOneShot(clip);
        ASSERT_EQ(Audio::Mixer().ActiveVoiceCount(), 2);
        c.act(world, speaker, s);
        // Voices are counted after a full frame, so it doesn't matter whether the action stops
        // them at once or during the step.
        world.Step();
        EXPECT_EQ(Audio::Mixer().ActiveVoiceCount(), 0);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheirClipAlive) {
    source->SetClip(Constant(1.0, 0.1f));
    source->Play();
    // A weak pointer sees whether the clip is alive without keeping it so.
    std::weak_ptr<const AudioClip> watched;
    {
        auto shot = Constant(0.2, 0.2f);
        watched = shot;
        // The move gives away the test's only strong reference.
        source->PlayOneShot(std::move(shot), 0.5f);
    }
    EXPECT_FALSE(watched.expired());  // the caller's reference is gone; the source holds it
    // The main voice gives 0.1 and the one-shot 0.2 * 0.5 = 0.1.
    EXPECT_NEAR(Heard(), 0.1f + 0.1f, 1e-6f);
    EXPECT_TRUE(source->isPlaying());

    // A full set of one-shots: the next one replaces the oldest, never the main voice.
    for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
        source->PlayOneShot(Constant(0.5));
    }
    // The first shot plus kMaxOneShots more is one too many. The oldest was replaced, and the
    // source let go of its clip as well.
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(Audio::Mixer().ActiveVoiceCount(), 1 + AudioSource::kMaxOneShots);
    EXPECT_TRUE(source->isPlaying());

    // Stop ends the one-shots too, not just the main voice.
    source->Stop();
    EXPECT_EQ(Audio::Mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlacePosition) {
    source->SetClip(Constant(1.0));
    source->Play();
    world.StepSeconds(0.25f);
    source->Pause();
    // A paused source reports that it is not playing, whereas AudioMixer::IsPlaying stays true for
    // a paused voice.
    EXPECT_FALSE(source->isPlaying());
    const double held = source->time();
    // Longer than the whole clip, so a voice that kept moving would have ended.
    world.StepSeconds(2.0f);
    EXPECT_DOUBLE_EQ(source->time(), held);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 0.25 s were played before the pause, and 0.8 s more pass the 1 s length.
    world.StepSeconds(0.8f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, RefusesToPlayWithoutClipOrWhileDisabled) {
    // The warnings are announced to the world before the calls that cause them.
    world.ExpectLog(engine::LogLevel::Warning, "Play without a clip");
    world.ExpectLog(engine::LogLevel::Warning, "cannot play while inactive or disabled");
    world.ExpectLog(engine::LogLevel::Warning, "NaN volume ignored");
    source->Play();
    EXPECT_TRUE(world.log().Contains("Play without a clip", LogLevel::Warning));
    source->SetClip(Constant(1.0));
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(Constant(1.0));
    EXPECT_TRUE(world.log().Contains("cannot play while inactive", LogLevel::Warning));
    // Neither Play nor PlayOneShot got a voice while the source was disabled.
    EXPECT_EQ(Audio::Mixer().ActiveVoiceCount(), 0);

    source->SetEnabled(true);
    source->Play();
    source->SetClip(Constant(1.0));  // a new clip stops the old one
    EXPECT_FALSE(source->isPlaying());
    source->SetVolume(NAN);
    // NaN leaves the previous volume in place, here still 1.
    EXPECT_EQ(source->volume(), 1.0f);
}

}  // namespace
}  // namespace engine
