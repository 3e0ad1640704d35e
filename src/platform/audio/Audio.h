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
    // Installs `device` (built on Mixer()); nullptr installs a null device. A device runs from
    // its construction, so build a real one with OpenSdlDevice, which closes the old device
    // first; two live devices would each move the voices on.
    static void SetDevice(std::unique_ptr<IAudioDevice> device);
    // Replaces the device with an SDL one (window mode). Returns false when no sound device
    // could be opened: sounds then keep time silently, as with the null device.
    static bool OpenSdlDevice();
    static IAudioDevice& Device();
    // Once per frame, main thread: real (unscaled) elapsed seconds of the frame.
    static void Update(double realSeconds);
    // Back to a clean state for tests: every voice stopped, master volume 1, null device.
    static void Reset();
};

}  // namespace engine
