/*
 * Checks the mixer without a sound device. Tests start voices with Play on clips built in memory,
 * then either pull interleaved stereo samples through Mix or move time on with Advance, and
 * compare the result with values worked out by hand. Play gets a raw clip pointer, so a test keeps
 * the shared_ptr in a local for as long as it mixes that clip. The fixture captures the log, which
 * lets tests check warnings as well as sound.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

// The frame count is seconds times rate, cut to a whole number: 0.1 s at 48000 Hz gives 4800
// frames.
std::shared_ptr<const AudioClip> Constant(float value, double seconds, int rate = kRate) {
    return AudioClip::Create("constant", rate, 1, std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
}

// Amplitude 0.5 matches the factor in the expected value of the resampling test.
std::shared_ptr<const AudioClip> Sine(float hz, double seconds, int rate) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] =
            0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / static_cast<float>(rate));
    }
    return AudioClip::Create("sine", rate, 1, std::move(s));
}

// Values i / n for frame i: easy to check where the play position is.
std::shared_ptr<const AudioClip> Ramp(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    }
    return AudioClip::Create("ramp", kRate, 1, std::move(s));
}

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override { previous = Log::SetCapture(&log); }
    // The capture is a pointer to this fixture's member, so the earlier one must be put back
    // before the fixture is destroyed.
    void TearDown() override { Log::SetCapture(previous); }

    // Frame i has its left sample at 2 * i and its right one at 2 * i + 1. The buffer starts at
    // -9, which no test expects, so a sample that Mix leaves unwritten shows up.
    std::vector<float> MixFrames(int frames, int rate = kRate) {
        std::vector<float> out(2 * static_cast<std::size_t>(frames), -9.0f);
        mixer.Mix(out.data(), frames, rate);
        return out;
    }

    AudioMixer mixer;
    LogCapture log;
    LogCapture* previous = nullptr;
};

TEST_F(AudioMixerTest, ScalesByVoiceAndMasterVolumeOnBothChannels) {
    struct Case {
        float volume, master, expected;
    };
    // The clip holds 0.5, so volume 0.4 with master 0.5 gives 0.5 * 0.4 * 0.5 = 0.1. Volume 3
    // still gives 0.5, because a voice volume above 1 counts as 1.
    const Case cases[] = {{1.0f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.25f}, {1.0f, 0.5f, 0.25f},
                          {0.4f, 0.5f, 0.1f}, {0.0f, 1.0f, 0.0f},  {3.0f, 1.0f, 0.5f}};
    const auto clip = Constant(0.5f, 0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " master " << c.master);
        // Without this the voice of the previous case would still sound and add to the sum: 256
        // frames are far fewer than the clip's 4800.
        mixer.StopAll();
        mixer.SetMasterVolume(c.master);
        mixer.Play(clip.get(), c.volume, 1.0f, false);
        const auto out = MixFrames(256);
        for (float s : out) {
            ASSERT_NEAR(s, c.expected, 1e-6f);
        }
    }
}

TEST_F(AudioMixerTest, StereoClipKeepsItsChannelsAndVoicesAdd) {
    // Four stereo frames, looped to cover the 16 mixed below. The mono clip adds 0.1 to both
    // sides: 0.3 + 0.1 = 0.4 and -0.2 + 0.1 = -0.1.
    const auto stereo = AudioClip::Create("stereo", kRate, 2, {0.3f, -0.2f, 0.3f, -0.2f, 0.3f, -0.2f, 0.3f, -0.2f});
    const auto mono = Constant(0.1f, 0.1);
    mixer.Play(stereo.get(), 1.0f, 1.0f, true);
    mixer.Play(mono.get(), 1.0f, 1.0f, false);
    const auto out = MixFrames(16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(out[2 * i], 0.4f, 1e-6f);
        EXPECT_NEAR(out[2 * i + 1], -0.1f, 1e-6f);
    }
}

TEST_F(AudioMixerTest, ResamplesByPitchAndOutputRate) {
    struct Case {
        float pitch;
        int clipRate, outputRate;
    };
    // The step through the clip is pitch * clipRate / outputRate. The second case moves 2 * 44100
    // / 48000 = 1.8375 clip frames per output frame, so 4000 frames use 7350 of its 44100 and the
    // clip doesn't run out.
    const Case cases[] = {{1.0f, 44100, 48000}, {2.0f, 44100, 48000}, {0.5f, 48000, 48000}, {1.5f, 48000, 44100}};
    constexpr float hz = 441.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " clip " << c.clipRate << " Hz out " << c.outputRate
                                        << " Hz");
        mixer.StopAll();
        const auto clip = Sine(hz, 1.0, c.clipRate);
        mixer.Play(clip.get(), 1.0f, c.pitch, false);
        const auto out = MixFrames(4000, c.outputRate);
        // The two rates must cancel out, leaving only pitch to change the tone: 441 Hz at pitch 2
        // is heard as 882 Hz whatever the rates are.
        const double heard = hz * c.pitch;  // Hz
        for (int i = 0; i < 4000; ++i) {
            const double expected = 0.5 * std::sin(2.0 * std::numbers::pi * heard * i / c.outputRate);
            // The tolerance leaves room for the error of interpolating between clip frames.
            ASSERT_NEAR(out[2 * i], expected, 2e-3) << "frame " << i;
        }
    }
}

TEST_F(AudioMixerTest, LoopWrapsToTheStartAndInterpolatesAcrossTheSeam) {
    // Volume 0.5 keeps the ramp below the limiter's knee, so values pass unchanged.
    const auto clip = Ramp(100);
    const VoiceId id = mixer.Play(clip.get(), 0.5f, 1.0f, true);
    // Two and a half passes over the 100 frames. Output frame 205 is clip frame 5 again, so it
    // holds 0.5 * 0.05 = 0.025.
    const auto out = MixFrames(250);
    for (int i = 0; i < 250; ++i) {
        ASSERT_NEAR(out[2 * i], 0.5f * (i % 100) / 100.0f, 1e-6f) << "frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(id));

    // At half speed the frame between the last sample (0.99) and the first (0) is their mean.
    mixer.StopAll();
    mixer.Play(clip.get(), 0.5f, 0.5f, true);
    // Output frame i reads clip position i / 2: 198 is the last sample, 199 falls at 99.5 on the
    // seam, and 200 is back at frame 0.
    const auto slow = MixFrames(202);
    EXPECT_NEAR(slow[2 * 198], 0.5f * 0.99f, 1e-6f);
    EXPECT_NEAR(slow[2 * 199], 0.5f * 0.495f, 1e-6f);
    EXPECT_NEAR(slow[2 * 200], 0.0f, 1e-6f);
}

TEST_F(AudioMixerTest, OneShotEndsAfterLengthOverPitchSeconds) {
    const auto clip = Constant(0.5f, 1.0);
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        const VoiceId id = mixer.Play(clip.get(), 1.0f, pitch, false);
        const double duration = 1.0 / pitch;  // seconds
        // Only Advance moves the voice here, nothing is mixed. The loop ends between 0.02 s and
        // about 0.003 s before the voice does, so the 0.03 s that follow always carry it past its
        // end.
        for (double t = 0.0; t < duration - 0.02; t += 1.0 / 60.0) {
            ASSERT_TRUE(mixer.IsPlaying(id)) << "at " << t << " s";
            mixer.Advance(1.0 / 60.0);
        }
        mixer.Advance(0.03);
        EXPECT_FALSE(mixer.IsPlaying(id));
        EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    }
}

TEST_F(AudioMixerTest, MixEndsOneShotAtItsLastFrameAndGoesSilent) {
    const auto clip = Constant(0.5f, 0.01);  // 480 frames
    const VoiceId id = mixer.Play(clip.get(), 1.0f, 1.0f, false);
    const auto out = MixFrames(600);
    EXPECT_NEAR(out[2 * 479], 0.5f, 1e-6f);
    // Frame 479 is the clip's last. The next one must be exactly zero, with no fade or repeated
    // sample, and so must the right channel of the final frame.
    EXPECT_EQ(out[2 * 480], 0.0f);
    EXPECT_EQ(out[2 * 599 + 1], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(AudioMixerTest, StaleIdsChangeNothing) {
    const auto clip = Constant(0.5f, 1.0);
    const VoiceId old = mixer.Play(clip.get(), 1.0f, 1.0f, true);
    mixer.Stop(old);
    const VoiceId fresh = mixer.Play(clip.get(), 1.0f, 1.0f, true);
    ASSERT_EQ(fresh.index, old.index);  // the slot is reused ...
    ASSERT_NE(fresh, old);              // ... under a new generation

    // An id whose slot now belongs to another voice, a default id, and an index that Play never
    // returned here. The first is the hard case: a call that looked only at the index would mute,
    // pause or stop the fresh voice, which the checks after the loop would show.
    for (VoiceId stale : {old, VoiceId{}, VoiceId{999, 1}}) {
        mixer.SetVolume(stale, 0.0f);
        mixer.SetPitch(stale, 4.0f);
        mixer.SetLoop(stale, false);
        mixer.SetPaused(stale, true);
        mixer.Stop(stale);
        EXPECT_FALSE(mixer.IsPlaying(stale));
    }
    EXPECT_TRUE(mixer.IsPlaying(fresh));
    EXPECT_FALSE(mixer.IsPaused(fresh));
    const auto out = MixFrames(8);
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);
}

TEST_F(AudioMixerTest, FullPoolStealsOldestOneShotAndLogsOnce) {
    const auto shot = Constant(0.01f, 1.0);
    const auto music = Constant(0.01f, 1.0);
    const VoiceId loop = mixer.Play(music.get(), 1.0f, 1.0f, true);
    std::vector<VoiceId> ids;
    // Counts from 1 because the looping voice already holds one slot; after this the pool is
    // exactly full.
    for (int i = 1; i < AudioMixer::kMaxVoices; ++i) {
        ids.push_back(mixer.Play(shot.get(), 1.0f, 1.0f, false));
    }
    const VoiceId extra = mixer.Play(shot.get(), 1.0f, 1.0f, false);
    const VoiceId another = mixer.Play(shot.get(), 1.0f, 1.0f, false);
    EXPECT_TRUE(extra.valid() && another.valid());
    EXPECT_TRUE(mixer.IsPlaying(loop));  // the looping music is never the victim
    // The two extra voices take the slots of the two oldest one-shots, in order of age, and ids[2]
    // is the oldest one left.
    EXPECT_FALSE(mixer.IsPlaying(ids[0]));
    EXPECT_FALSE(mixer.IsPlaying(ids[1]));
    EXPECT_TRUE(mixer.IsPlaying(ids[2]));
    EXPECT_EQ(mixer.ActiveVoiceCount(), AudioMixer::kMaxVoices);
    EXPECT_EQ(mixer.stolenVoiceCount(), 2);
    // Two voices were stolen, yet the warning appears once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("voices busy", LogLevel::Warning));
}

TEST_F(AudioMixerTest, RefusesWhenEveryVoiceLoops) {
    const auto clip = Constant(0.01f, 1.0);
    std::vector<VoiceId> loops;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) {
        loops.push_back(mixer.Play(clip.get(), 1.0f, 1.0f, true));
    }
    // With no one-shot to steal, Play returns an invalid id and leaves the looping voices alone.
    EXPECT_FALSE(mixer.Play(clip.get(), 1.0f, 1.0f, false).valid());
    for (VoiceId id : loops) {
        EXPECT_TRUE(mixer.IsPlaying(id));
    }
    EXPECT_TRUE(log.Contains("was not started", LogLevel::Warning));
}

TEST_F(AudioMixerTest, ChangesWhilePlayingReachTheVoice) {
    const auto clip = Ramp(1000);
    const VoiceId id = mixer.Play(clip.get(), 1.0f, 1.0f, false);
    // Mixed only to move the voice on to clip frame 100, where the ramp is 0.100.
    MixFrames(100);
    mixer.SetVolume(id, 0.5f);
    mixer.SetPitch(id, 2.0f);
    auto out = MixFrames(4);
    EXPECT_NEAR(out[0], 0.5f * 0.100f, 1e-6f);
    // out[2] is the left sample of the second frame. At pitch 2 it reads clip frame 102, and the
    // four frames together leave the voice at 108.
    EXPECT_NEAR(out[2], 0.5f * 0.102f, 1e-6f);

    mixer.SetPaused(id, true);
    out = MixFrames(50);
    EXPECT_EQ(out[0], 0.0f);
    mixer.Advance(1.0);  // a paused voice keeps its place
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.SetPaused(id, false);
    out = MixFrames(1);
    EXPECT_NEAR(out[0], 0.5f * 0.108f, 1e-6f);
    // The single frame moved the voice from 108 to 110. Playback time is the position within the
    // clip in seconds, not the time elapsed while listening.
    EXPECT_NEAR(mixer.PlaybackTime(id), 110.0 / kRate, 1e-9);

    mixer.SetLoop(id, true);  // now it wraps instead of ending
    // One second at pitch 2 is 96000 clip frames, far beyond the 1000 this clip has, so only
    // looping keeps the voice alive.
    mixer.Advance(1.0);
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST_F(AudioMixerTest, LoudSumIsSoftLimitedBelowOne) {
    const auto clip = Constant(0.6f, 0.1);
    // Eight voices of 0.6 add up to 4.8 before limiting.
    for (int i = 0; i < 8; ++i) {
        mixer.Play(clip.get(), 1.0f, 1.0f, false);
    }
    const auto out = MixFrames(64);
    for (float s : out) {
        ASSERT_GT(s, 0.95f);
        ASSERT_LE(s, 1.0f);
    }
    // Continuous and rising through the knee, never past 1, and symmetric.
    float last = 0.0f;
    for (float x = 0.0f; x < 10.0f; x += 0.001f) {
        const float y = AudioMixer::SoftClip(x);
        ASSERT_GE(y, last);
        // Input grows by 0.001 per step, so the output may rise no faster than the input, apart
        // from rounding. A jump anywhere in the curve would fail here.
        ASSERT_LT(y - last, 0.0011f);
        ASSERT_LE(y, 1.0f);
        ASSERT_EQ(AudioMixer::SoftClip(-x), -y);
        last = y;
    }
    EXPECT_EQ(AudioMixer::SoftClip(std::nanf("")), 0.0f);
}

TEST_F(AudioMixerTest, BadInputLogsAndIsSafe) {
    const auto empty = AudioClip::Create("empty", kRate, 1, {});
    EXPECT_FALSE(mixer.Play(nullptr, 1.0f, 1.0f, false).valid());
    EXPECT_FALSE(mixer.Play(empty.get(), 1.0f, 1.0f, false).valid());
    EXPECT_TRUE(log.Contains("'empty' is empty", LogLevel::Warning));

    const auto clip = Constant(0.5f, 1.0);
    const VoiceId id = mixer.Play(clip.get(), std::nanf(""), INFINITY, false);
    EXPECT_TRUE(log.Contains("non-finite volume", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("non-finite pitch", LogLevel::Warning));
    auto out = MixFrames(4);
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);  // fell back to volume 1, pitch 1

    mixer.Advance(-1.0);
    mixer.Advance(std::nan(""));
    EXPECT_TRUE(log.Contains("bad time step", LogLevel::Warning));
    // Neither bad step moved the voice: it is still at the four frames mixed above.
    EXPECT_NEAR(mixer.PlaybackTime(id), 4.0 / kRate, 1e-9);

    out = MixFrames(4, 0);  // no output rate: silence, voice untouched
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(id));
    // Nothing is asserted: a null buffer with a non-zero frame count only has to return.
    mixer.Mix(nullptr, 16, kRate);
}

TEST(AudioClipTest, RejectsUnsupportedLayoutsAndCleansSamples) {
    LogCapture log;
    // There is no fixture here, so the capture is set by hand before the constructors run, since
    // they log the warnings, and restored while the local log still exists.
    LogCapture* previous = Log::SetCapture(&log);
    const AudioClip quad("quad", 44100, 4, std::vector<float>(16, 0.5f));
    const AudioClip noRate("noRate", 0, 1, std::vector<float>(16, 0.5f));
    // Five values make two whole stereo frames. The fifth is dropped and the NaN becomes 0, while
    // the rest of the clip stays usable.
    const AudioClip odd("odd", 22050, 2, {0.1f, 0.2f, NAN, 0.4f, 0.5f});
    Log::SetCapture(previous);

    EXPECT_TRUE(quad.empty());
    EXPECT_TRUE(noRate.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(odd.frameCount(), 2);
    EXPECT_EQ(odd.samples()[2], 0.0f);
    EXPECT_DOUBLE_EQ(odd.length(), 2.0 / 22050.0);
}

}  // namespace
}  // namespace engine
