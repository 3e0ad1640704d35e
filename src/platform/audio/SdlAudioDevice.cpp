#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer, int requestedRate, int bufferFrames)
    : mixer_(mixer) {
    if (!Open(requestedRate, bufferFrames)) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                     "); playing silently");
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
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        return false;
    }
    device_ = id;
    rate_ = have.freq;
    Log::Info("Audio: device open at " + std::to_string(rate_) + " Hz, " +
              std::to_string(have.samples) + " frames per buffer (" +
              SDL_GetCurrentAudioDriver() + ")");
    SDL_PauseAudioDevice(device_, 0);
    return true;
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
