/*
 * Exercises the static Haptics front end through a fake device that stores presets and a recorder
 * that keeps lists of requests and plays, then tries the SDL device on the real machine. Device,
 * recorder and enabled flag are process-wide state, so the fixture swaps its own objects in before
 * a test and puts the old ones back afterwards.
 */
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/services/SdlHapticsDevice.h"

namespace {

using engine::HapticPreset;
using engine::Haptics;

class FakeDevice final : public engine::IHapticsDevice {
public:
    void Play(HapticPreset preset) override { pulses.push_back(preset); }
    std::vector<HapticPreset> pulses;
};

class HapticsTest : public ::testing::Test {
protected:
    // SetDevice and SetRecorder return the pointer they replace. The enabled flag is saved but not
    // changed, so a test must set it before relying on it.
    void SetUp() override {
        previousDevice = Haptics::SetDevice(&device);
        previousRecorder = Haptics::SetRecorder(&recorder);
        wasEnabled = Haptics::IsEnabled();
    }
    // Device and recorder are fixture members, so Haptics must drop its pointers to them before
    // the fixture is destroyed.
    void TearDown() override {
        Haptics::SetDevice(previousDevice);
        Haptics::SetRecorder(previousRecorder);
        Haptics::SetEnabled(wasEnabled);
    }

    FakeDevice device;
    engine::HapticsRecorder recorder;
    engine::IHapticsDevice* previousDevice = nullptr;
    engine::HapticsRecorder* previousRecorder = nullptr;
    bool wasEnabled = true;
};

TEST_F(HapticsTest, EnabledPlaysReachTheDeviceAndDisabledOnesAreOnlyRecordedAsRequested) {
    Haptics::SetEnabled(true);
    Haptics::Play(HapticPreset::Selection);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticPreset::RigidImpact);
    Haptics::Play(HapticPreset::Selection);
    Haptics::SetEnabled(true);
    Haptics::Play(HapticPreset::RigidImpact);

    const std::vector<HapticPreset> expected = {HapticPreset::Selection, HapticPreset::RigidImpact};
    EXPECT_EQ(recorder.played, expected);
    EXPECT_EQ(device.pulses, expected);
    EXPECT_EQ(recorder.requested.size(), 4u);
}

TEST_F(HapticsTest, PlayWithoutDeviceOrRecorderIsHarmless) {
    Haptics::SetDevice(nullptr);
    Haptics::SetRecorder(nullptr);
    Haptics::SetEnabled(true);
    Haptics::Play(HapticPreset::Selection);
    Haptics::SetRecorder(&recorder);
    Haptics::Play(HapticPreset::RigidImpact);
    // The second Play had a recorder but still no device, so "played" means haptics were enabled,
    // not that hardware pulsed.
    EXPECT_EQ(recorder.played, std::vector<HapticPreset>{HapticPreset::RigidImpact});
}

TEST(SdlHapticsDeviceTest, WithoutRumbleHardwareItSaysSoAndPlaysNothing) {
    engine::LogCapture log;
    auto* previous = engine::Log::SetCapture(&log);
    bool hasDevice = false;
    {
        engine::SdlHapticsDevice sdl;
        hasDevice = sdl.HasDevice();
        sdl.Play(HapticPreset::RigidImpact);
    }
    // Capture is restored before the skip, because GTEST_SKIP returns from the test and log is a
    // local.
    engine::Log::SetCapture(previous);
    if (hasDevice) GTEST_SKIP() << "this machine has a rumble device";
    EXPECT_TRUE(log.Contains("Haptics:", engine::LogLevel::Info));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
