/*
 * Checks who moves the mixer's time forward. The null device does it from Update with the seconds
 * it is given; an open SDL device does it from its own audio thread, and falls back to Update when
 * no sound device can be opened. The Audio facade holds one mixer and one current device for the
 * whole process, so its tests call Reset before and after. An SDL driver is chosen through an
 * environment variable, which must be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// A constant level lasting the given time, for example 22050 samples for 0.5 s. The tests hand the
// mixer a bare pointer to the clip, so they keep the returned shared pointer while it plays.
std::shared_ptr<const AudioClip> Tone(double seconds) {
    return AudioClip::Create("tone", 44100, 1, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.25f));
}

// Sets SDL_AUDIODRIVER for one test and restores the previous value.
class AudioDriverEnv {
public:
    explicit AudioDriverEnv(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            // Copied into a string at once, because the text getenv points to may change when
            // setenv runs. The separate flag tells a variable that was set but empty from one that
            // was not set.
            saved = old;
            hadValue = true;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverEnv() {
        if (hadValue) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::string saved;
    bool hadValue = false;
};

TEST(NullAudioDeviceTest, KeepsSoundsOnTheirRealTimeSchedule) {
    AudioMixer mixer;
    NullAudioDevice device(mixer);
    const auto clip = Tone(0.5);
    const VoiceId id = mixer.Play(clip.get(), 1.0f, 1.0f, false);
    device.Update(0.3);
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_NEAR(mixer.PlaybackTime(id), 0.3, 1e-6);
    // The total is now 0.6 s, past the end of the 0.5 s clip, so the voice has finished even
    // though nothing is heard.
    device.Update(0.3);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_FALSE(device.isOutputting());
}

TEST(SdlAudioDeviceTest, DummyDriverPullsSamplesOnItsOwnThread) {
    AudioDriverEnv env("dummy");
    AudioMixer mixer;
    // Declared after the mixer and so destroyed before it, which keeps the audio thread from using
    // a mixer that is gone.
    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.isOpen());
    EXPECT_TRUE(device.sampleRate() == 48000 || device.sampleRate() == 44100);

    // Update must not advance the mixer while the device drives it, so only the audio
    // thread can end this clip.
    const auto clip = Tone(0.05);
    const VoiceId id = mixer.Play(clip.get(), 1.0f, 1.0f, false);
    // The time limit keeps the test from hanging if the audio thread never pulls samples; the
    // check after the loop then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.IsPlaying(id) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(mixer.IsPlaying(id));

    // Main-thread changes while the callback runs (the mixer guards its voices).
    const auto loop = Tone(0.01);
    for (int i = 0; i < 200; ++i) {
        const VoiceId v = mixer.Play(loop.get(), 0.5f, 1.0f + 0.01f * (i % 10), true);
        mixer.SetVolume(v, 0.2f);
        // Every third voice is stopped here, 67 of the 200, so starts, volume changes and stops
        // mix while the callback runs. StopAll must then clear the looping voices that are left.
        if (i % 3 == 0) {
            mixer.Stop(v);
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST(SdlAudioDeviceTest, FallsBackToSilentTimekeepingWithoutADevice) {
    AudioDriverEnv env("no-such-driver");
    LogCapture log;
    LogCapture* previous = Log::SetCapture(&log);
    AudioMixer mixer;
    {
        SdlAudioDevice device(mixer);
        EXPECT_FALSE(device.isOpen());
        EXPECT_FALSE(device.isOutputting());
        EXPECT_TRUE(log.Contains("no sound device", LogLevel::Warning));

        const auto clip = Tone(0.2);
        const VoiceId id = mixer.Play(clip.get(), 1.0f, 1.0f, false);
        device.Update(0.1);
        EXPECT_TRUE(mixer.IsPlaying(id));
        // 0.1 and 0.11 add up to 0.21 s, just past the 0.2 s clip, so Update keeps time when no
        // audio thread does.
        device.Update(0.11);
        EXPECT_FALSE(mixer.IsPlaying(id));
    }
    Log::SetCapture(previous);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // the failed open left nothing running
}

TEST(AudioTest, FacadeUpdatesTheInstalledDeviceAndListenerSetsMasterVolume) {
    Audio::Reset();
    const auto clip = Tone(0.5);
    const VoiceId id = Audio::Mixer().Play(clip.get(), 1.0f, 1.0f, false);
    Audio::Update(0.4);
    EXPECT_TRUE(Audio::Mixer().IsPlaying(id));
    Audio::Update(0.2);
    EXPECT_FALSE(Audio::Mixer().IsPlaying(id));

    struct Case {
        float set, read;
    };
    LogCapture log;
    LogCapture* previous = Log::SetCapture(&log);
    // Values outside 0 to 1 are clamped. NaN comes last and must read as 1, the value the case
    // before it left, since a non-finite volume is refused with a warning.
    for (const Case c : {Case{0.3f, 0.3f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{NAN, 1.0f}}) {
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.read) << "set " << c.set;
        EXPECT_FLOAT_EQ(Audio::Mixer().masterVolume(), c.read);
    }
    Log::SetCapture(previous);
    EXPECT_TRUE(log.Contains("non-finite master volume", LogLevel::Warning));
    Audio::Reset();
}

TEST(AudioTest, OpensTheSdlDeviceInPlaceOfTheNullOne) {
    AudioDriverEnv env("dummy");
    Audio::Reset();
    ASSERT_TRUE(Audio::OpenSdlDevice());
    EXPECT_TRUE(Audio::Device().isOutputting());
    ASSERT_TRUE(Audio::OpenSdlDevice());  // reopening closes the first device before
    Audio::Reset();
    EXPECT_FALSE(Audio::Device().isOutputting());
    // SDL counts how often a subsystem is started, so this reads 0 only if both opens were matched
    // by a close.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine
