#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"  // whoever fills a record sets and reads its clip
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// One named sound of the AudioManager, configured in the scene. Its source is made at scene
// start on the manager's object.
struct Sound {
    engine::Ref<engine::AudioSource> source;  // made at scene start
    float volume = 1;                         // the sound's own volume, 0..1
    std::string name;                         // what callers use; compared exactly
    bool isFadingOut = false;
    bool isFadingIn = false;
    std::shared_ptr<const engine::AudioClip> clip;
    bool loop = false;
    float pitch = 1;
};

}  // namespace game
