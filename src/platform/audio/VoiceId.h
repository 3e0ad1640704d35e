#pragma once

#include <cstdint>

namespace engine {

// Handle to one mixer voice. The generation changes every time the voice slot is freed or
// reused, so an id kept after its sound ended (a stale id) matches nothing and every mixer call
// with it does nothing. A default-constructed id is never valid.
struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued

    bool valid() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

}  // namespace engine
