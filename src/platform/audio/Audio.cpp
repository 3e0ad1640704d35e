#include "platform/audio/Audio.h"

#include <utility>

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
}

bool Audio::OpenSdlDevice() {
    AudioState& state = State();
    state.device.reset();
    state.device = std::make_unique<SdlAudioDevice>(state.mixer);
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
