/*
 * Forwards the master volume to the process mixer and keeps no copy of its own.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"

namespace engine {

void AudioListener::SetVolume(float volume) { Audio::Mixer().SetMasterVolume(volume); }

float AudioListener::volume() { return Audio::Mixer().masterVolume(); }

}  // namespace engine
