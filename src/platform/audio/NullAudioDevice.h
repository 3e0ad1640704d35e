#pragma once

#include "platform/audio/IAudioDevice.h"

namespace engine {

class AudioMixer;

// No sound: each frame moves the mixer's voices on by the real elapsed time, so sounds start,
// loop and end on the same schedule as with a device. Used headless and in tests.
class NullAudioDevice : public IAudioDevice {
public:
    // `mixer` must outlive the device.
    explicit NullAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

    void Update(double realSeconds) override;
    bool isOutputting() const override { return false; }
    int sampleRate() const override { return 0; }

private:
    AudioMixer& mixer_;
};

}  // namespace engine
