#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's one random stream (a PCG32 generator). Every draw maps the raw 32-bit output with
// plain integer and float arithmetic, never through the standard distributions, whose results
// differ between standard libraries: the same seed gives the same game on every platform.
// One thread only, like the rest of the frame.
class Random {
public:
    // Whole generator state; copy it out and back in to run a block of code on a private stream.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
        bool operator==(const State&) const = default;
    };

    // Restarts the stream from `seed`; the same seed always gives the same sequence.
    static void InitState(std::uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // Uniform integer in [min, maxExclusive); gives min when maxExclusive <= min. Unbiased.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both ends included (also when max < min).
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    static float value();
    // Uniform point in the disc of radius 1 (length <= 1).
    static glm::vec2 insideUnitCircle();
    // Uniform point in the ball of radius 1 (length <= 1).
    static glm::vec3 insideUnitSphere();
    // Uniform point on the sphere of radius 1 (length 1).
    static glm::vec3 onUnitSphere();
    // Uniformly distributed rotation (unit quaternion).
    static glm::quat rotation();

    // Raw 32 bits from the stream; the building block of every draw above.
    static std::uint32_t NextUInt();
};

}  // namespace engine
