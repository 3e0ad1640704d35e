#pragma once

#include <cstdint>

#include "platform/audio/IAudioDevice.h"

namespace engine {

class AudioMixer;

// Plays the mixer through SDL: 32-bit float stereo at 48000 Hz (or the rate the device
// prefers). SDL calls the mixer from its own audio thread; the mixer guards its state itself.
// If no device can be opened (no sound hardware, no driver) it logs one warning and behaves
// like NullAudioDevice, so the game runs on unchanged. SDL_AUDIODRIVER=dummy opens a device
// that consumes samples without hardware.
class SdlAudioDevice : public IAudioDevice {
public:
    static constexpr int kDefaultRate = 48000;         // Hz
    static constexpr int kDefaultBufferFrames = 1024;  // ~21 ms at 48 kHz

    // Opens and starts the device. `mixer` must outlive the device.
    explicit SdlAudioDevice(AudioMixer& mixer, int requestedRate = kDefaultRate,
                            int bufferFrames = kDefaultBufferFrames);
    // Stops the audio thread before the device goes away.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Only advances the mixer when no device is open (the audio thread drives it otherwise).
    void Update(double realSeconds) override;
    bool isOutputting() const override { return device_ != 0; }
    int sampleRate() const override { return rate_; }
    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    bool Open(int requestedRate, int bufferFrames);
    void LogOpened() const;

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 = none
    int rate_ = 0;
    int bufferFrames_ = 0;  // what the device gave, frames per callback
    bool subsystemStarted_ = false;
};

}  // namespace engine
