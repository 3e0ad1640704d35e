#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// The sound libraries under SDL print their own diagnostics straight to stderr while SDL probes
// for a device (eight lines of them on a machine with no sound hardware). The game says what it
// found in one line of its own, so stderr is parked on /dev/null for the probe only.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__)
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__)
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer, int requestedRate, int bufferFrames) : mixer_(mixer) {
    if (Open(requestedRate, bufferFrames)) {
        LogOpened();
    } else {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        // Closing waits for a running callback to return, so the mixer is free afterwards.
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioDevice::Open(int requestedRate, int bufferFrames) {
    const QuietStderr quiet;  // no Log calls until it ends: they would go to /dev/null too
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    subsystemStarted_ = true;

    SDL_AudioSpec want{};
    want.freq = requestedRate > 0 ? requestedRate : kDefaultRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // SDL wants a power of two here; clamp to a sane range (64 frames is ~1.3 ms).
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 8192));
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Format and channel count are fixed (SDL converts if the hardware differs); the rate may
    // change to what the device runs at natively, and Mix resamples to it.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        return false;
    }
    device_ = id;
    rate_ = have.freq;
    bufferFrames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::LogOpened() const {
    Log::Info("Audio: device open at " + std::to_string(rate_) + " Hz, " + std::to_string(bufferFrames_) +
              " frames per buffer (" + SDL_GetCurrentAudioDriver() + ")");
}

// Runs on SDL's audio thread: must not log, allocate or touch anything but the mixer.
void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames, device->rate_);
}

void SdlAudioDevice::Update(double realSeconds) {
    if (device_ == 0) {
        mixer_.Advance(realSeconds);
    }
}

}  // namespace engine
