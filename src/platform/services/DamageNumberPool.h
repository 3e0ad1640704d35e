#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/SceneSystem.h"
#include "platform/services/DamageNumber.h"

namespace engine {

// The floating damage numbers of one scene, in a fixed block of kCapacity entries: spawning,
// ageing and expiry never allocate. When every entry is in use a new number replaces the oldest.
// Live entries are kept packed at the front, in no particular order.
//
// Motion over a life of kLifeSeconds: the number rises kRiseMetres straight up, fast at first
// and slowing (ease-out); its alpha falls linearly from 1 to 0; during the first kPopSeconds its
// scale swells to 1 + kPopAmount and settles back to 1.
class DamageNumberPool final : public SceneSystem {
public:
    static constexpr std::size_t kCapacity = 64;
    static constexpr float kLifeSeconds = 1.0f;
    static constexpr float kRiseMetres = 1.5f;
    static constexpr float kPopSeconds = 0.15f;
    static constexpr float kPopAmount = 0.35f;

    // Starts a number at `position`. Non-finite input is refused with a warning.
    void Spawn(glm::vec3 position, float value, std::string_view label, Color color);
    // Ages every number by `seconds` and drops those past their life. Negative or non-finite
    // steps are ignored.
    void Update(float seconds);
    void Clear() { count_ = 0; }

    std::span<const DamageNumber> Active() const { return {entries_.data(), count_}; }

private:
    std::size_t OldestIndex() const;
    static void Animate(DamageNumber& number);

    std::array<DamageNumber, kCapacity> entries_{};
    std::size_t count_ = 0;
};

}  // namespace engine
