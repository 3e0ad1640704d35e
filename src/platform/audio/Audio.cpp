#include "platform/audio/Audio.h"

#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"

namespace engine {

namespace {

// The device is declared after the mixer so that it is destroyed first at exit.
struct AudioState {
    AudioMixer mixer;
    std::unique_ptr<IAudioDevice> device = std::make_unique<NullAudioDevice>(mixer);
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

AudioMixer& Audio::Mixer() { return State().mixer; }

void Audio::SetDevice(std::unique_ptr<IAudioDevice> device) {
    AudioState& state = State();
    state.device.reset();
    state.device = device ? std::move(device) : std::make_unique<NullAudioDevice>(state.mixer);
    AudioClip::SetBackgroundSynthesis(state.device->isOutputting());
}

bool Audio::OpenSdlDevice() {
    AudioState& state = State();
    state.device.reset();
    state.device = std::make_unique<SdlAudioDevice>(state.mixer);
    // Only a device that plays needs samples; silent runs keep time on clip lengths alone.
    AudioClip::SetBackgroundSynthesis(state.device->isOutputting());
    return state.device->isOutputting();
}

IAudioDevice& Audio::Device() { return *State().device; }

void Audio::Update(double realSeconds) { State().device->Update(realSeconds); }

void Audio::Reset() {
    SetDevice(nullptr);
    Mixer().StopAll();
    Mixer().SetMasterVolume(1.0f);
}

}  // namespace engine
