#pragma once

#include <memory>

namespace engine {

class AudioMixer;
class IAudioDevice;

// The process's one mixer and its installed output device. Starts with a null device, so
// sounds keep time headless and in tests until the application installs a real one.
class Audio {
public:
    // The process mixer; lives until exit.
    static AudioMixer& Mixer();
    // Installs `device` (built on Mixer()); nullptr installs a null device. The old device is
    // destroyed first, so an SDL device's audio thread has stopped before the new one starts.
    static void SetDevice(std::unique_ptr<IAudioDevice> device);
    static IAudioDevice& Device();
    // Once per frame, main thread: real (unscaled) elapsed seconds of the frame.
    static void Update(double realSeconds);
    // Back to a clean state for tests: every voice stopped, master volume 1, null device.
    static void Reset();
};

}  // namespace engine
