#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

// Shake of a virtual camera: smooth pseudo-random motion of its position and rotation, added on
// top of the pose the virtual camera computes. Every channel is a sum of three sines at
// unrelated frequencies with phases drawn from `seed`, weighted to peak at 1, so an axis never
// moves further than its amplitude times |amplitudeGain|. The motion is a pure function of the
// seed and the noise time, so the same seed replays the same shake (and it does not touch the
// game's random stream).
//
// Put it on the same object as the VirtualCamera; CameraShake drives amplitudeGain.
class CameraNoise : public Behaviour {
public:
    // Strength of the shake: scales both amplitudes. 0 holds the camera still (the idle state;
    // the camera shake raises it for a moment and fades it back to 0).
    float amplitudeGain = 0.0f;
    // Speed of the shake: scales how fast the noise time runs. 0 freezes the motion.
    float frequencyGain = 1.0f;
    // Largest offset along the camera's own x, y, z axes at gain 1, metres.
    glm::vec3 positionAmplitude{0.05f, 0.05f, 0.0f};
    // Largest pitch, yaw and roll at gain 1, degrees.
    glm::vec3 rotationAmplitude{0.8f, 0.8f, 0.4f};
    // Frequency of the slowest layer at frequency gain 1, hertz.
    float frequency = 3.0f;
    std::uint32_t seed = 1;

    // Runs the noise time on by `seconds` x frequencyGain. The virtual camera calls it once a
    // frame with the frame's scaled time step, so the shake stands still while the game is paused.
    void Advance(float seconds);
    // Offset in the camera's local axes (metres) and Euler angles (degrees) at the current time.
    glm::vec3 PositionOffset() const;
    glm::vec3 RotationOffset() const;
    double noiseTime() const { return time_; }

private:
    static constexpr int kChannels = 6;  // position x, y, z, then pitch, yaw, roll
    static constexpr int kLayers = 3;
    // One channel's value in [-1, 1] at the current noise time.
    float Channel(int channel) const;

    double time_ = 0.0;  // seconds of noise time
};

}  // namespace engine
