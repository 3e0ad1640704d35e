#include "platform/services/CameraNoise.h"

#include <cmath>

#include "platform/core/IntegerHash.h"
#include "platform/core/Mathf.h"

namespace engine {

namespace {

// Frequency multiples of the three layers and their weights (summing to 1, so the sum of the
// layers stays within [-1, 1]). Irrational-looking ratios keep the pattern from repeating soon.
constexpr float kLayerFrequency[] = {1.0f, 1.93f, 3.71f};
constexpr float kLayerWeight[] = {0.6f, 0.28f, 0.12f};
// Each channel runs slightly faster than the one before it, so the axes do not move in step.
constexpr float kChannelDetune = 0.097f;

// A well mixed 32-bit value for each (seed, index): the pair is spread by two odd constants
// (splitmix-style) and offset by a third, so that seed 0, index 0 does not hash to 0.
std::uint32_t Hash(std::uint32_t seed, std::uint32_t index) {
    return IntegerHash::Mix(seed * 0x9E3779B9u + index * 0x85EBCA6Bu + 0x165667B1u);
}

// Start phase of one layer of one channel, radians in [0, 2 pi).
float Phase(std::uint32_t seed, int index) {
    return static_cast<float>(Hash(seed, static_cast<std::uint32_t>(index)) >> 8) / 16777216.0f * 2.0f * Mathf::PI;
}

}  // namespace

void CameraNoise::Advance(float seconds) {
    if (!std::isfinite(seconds) || !std::isfinite(frequencyGain)) return;
    time_ += static_cast<double>(seconds) * frequencyGain;
}

float CameraNoise::Channel(int channel) const {
    const double base = static_cast<double>(frequency) * (1.0 + kChannelDetune * channel);
    float sum = 0.0f;
    for (int layer = 0; layer < kLayers; ++layer) {
        // The angle is reduced in double: noise time grows for the whole scene, and float would
        // turn a long session's shake into steps.
        const double cycles = std::fmod(time_ * base * kLayerFrequency[layer], 1.0);
        const float angle = static_cast<float>(cycles) * 2.0f * Mathf::PI + Phase(seed, channel * kLayers + layer);
        sum += kLayerWeight[layer] * std::sin(angle);
    }
    return sum;
}

glm::vec3 CameraNoise::PositionOffset() const {
    const glm::vec3 unit{Channel(0), Channel(1), Channel(2)};
    return unit * positionAmplitude * amplitudeGain;
}

glm::vec3 CameraNoise::RotationOffset() const {
    const glm::vec3 unit{Channel(3), Channel(4), Channel(5)};
    return unit * rotationAmplitude * amplitudeGain;
}

}  // namespace engine
