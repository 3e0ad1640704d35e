#pragma once

namespace engine {

// Where mixed sound goes. The application owns one device and calls Update once per frame on
// the main thread with the frame's real (unscaled) elapsed time in seconds.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Once per frame. A device without its own audio thread advances the mixer here.
    virtual void Update(double realSeconds) = 0;
    // True while a real output device is pulling samples from the mixer.
    virtual bool isOutputting() const = 0;
    // Output rate in Hz; 0 for a device that produces no samples.
    virtual int sampleRate() const = 0;
};

}  // namespace engine
