/*
 * Forwards each frame's elapsed seconds to the mixer's silent Advance.
 */
#include "platform/audio/NullAudioDevice.h"

#include "platform/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Update(double realSeconds) { mixer_.Advance(realSeconds); }

}  // namespace engine
