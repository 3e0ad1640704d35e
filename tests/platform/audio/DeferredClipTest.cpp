#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

// A clip of `frames` frames whose maker counts its calls and returns `made` values of 0.5.
std::shared_ptr<const AudioClip> Counted(std::atomic<int>& calls, int frames, int made) {
    return AudioClip::CreateDeferred("counted", kRate, 1, frames, [&calls, made] {
        ++calls;
        return std::vector<float>(static_cast<std::size_t>(made), 0.5f);
    });
}

class DeferredClipTest : public ::testing::Test {
protected:
    void SetUp() override { previous = Log::SetCapture(&log); }
    void TearDown() override {
        AudioClip::SetBackgroundSynthesis(false);
        Log::SetCapture(previous);
    }

    // Waits (real time, at most 10 s) until the worker has made the clip's samples.
    static bool WaitUntilReady(const AudioClip& clip) {
        for (int i = 0; i < 10000 && clip.readySamples().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !clip.readySamples().empty();
    }

    AudioMixer mixer;
    LogCapture log;
    LogCapture* previous = nullptr;
};

TEST_F(DeferredClipTest, KeepsTimeWithoutEverSynthesisingWhenNothingPlaysIt) {
    std::atomic<int> calls = 0;
    const auto clip = Counted(calls, kRate / 2, kRate / 2);  // 0.5 s
    EXPECT_EQ(clip->frameCount(), kRate / 2);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    const VoiceId voice = mixer.Play(clip.get(), 1.0f, 1.0f, false);
    ASSERT_TRUE(voice.valid());
    mixer.Advance(0.4);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Advance(0.2);  // past its length: it ends as a made clip would
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(calls.load(), 0);
    EXPECT_TRUE(clip->readySamples().empty());
}

TEST_F(DeferredClipTest, ReadingMakesTheSamplesOnceAndMendsAWrongLength) {
    struct Case {
        const char* what;
        int made;
        bool warns;
    };
    const Case cases[] = {{"exact", 100, false}, {"short", 60, true}, {"long", 130, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        std::atomic<int> calls = 0;
        const auto clip = Counted(calls, 100, c.made);
        const auto first = clip->samples();
        const auto again = clip->samples();
        EXPECT_EQ(calls.load(), 1);
        ASSERT_EQ(first.size(), 100u);
        EXPECT_EQ(again.data(), first.data());
        const int kept = std::min(c.made, 100);
        EXPECT_EQ(first[static_cast<std::size_t>(kept - 1)], 0.5f);
        if (kept < 100) {
            EXPECT_EQ(first[static_cast<std::size_t>(kept)], 0.0f);  // padded with silence
        }
        EXPECT_EQ(log.Contains("synthesised", LogLevel::Warning), c.warns);
    }
}

TEST_F(DeferredClipTest, WithADeviceTheWorkerMakesItAndTheVoiceWaitsForItsStart) {
    AudioClip::SetBackgroundSynthesis(true);
    // Shared with the worker, which may outlive a failed assertion here; released on every exit.
    struct Gate {
        std::atomic<bool> open = false;
        std::atomic<int> calls = 0;
    };
    const auto gate = std::make_shared<Gate>();
    struct OpenOnExit {
        Gate& gate;
        ~OpenOnExit() { gate.open = true; }
    } openOnExit{*gate};
    // The maker holds until the gate opens, so the test sees the voice while the clip is made.
    const auto clip = AudioClip::CreateDeferred("held", kRate, 1, kRate, [gate] {
        ++gate->calls;
        while (!gate->open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<float> ramp(kRate);
        for (int i = 0; i < kRate; ++i) ramp[static_cast<std::size_t>(i)] = static_cast<float>(i) / kRate;
        return ramp;
    });
    const VoiceId voice = mixer.Play(clip.get(), 1.0f, 1.0f, false);
    ASSERT_TRUE(voice.valid());
    std::vector<float> out(2 * 480, -9.0f);
    mixer.Mix(out.data(), 480, kRate);
    for (float v : out) ASSERT_EQ(v, 0.0f);            // silent while it is made...
    EXPECT_DOUBLE_EQ(mixer.PlaybackTime(voice), 0.0);  // ...and holding its place
    gate->open = true;
    ASSERT_TRUE(WaitUntilReady(*clip));
    mixer.Mix(out.data(), 480, kRate);
    EXPECT_EQ(out[0], 0.0f);  // from its first frame on
    EXPECT_NEAR(out[2 * 479], 479.0f / kRate, 1e-6f);
    EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(kRate));  // reading does not make it again
    EXPECT_EQ(gate->calls.load(), 1);
}

}  // namespace
}  // namespace engine
