#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

// A CPU particle effect. Update (scaled time) ages, moves and emits particles into a buffer
// reserved for maxParticles, so after the first Play a running effect allocates nothing; the
// renderer only draws particles(). Emission runs for `duration` seconds (again and again when
// looping) at rateOverTime per second plus bursts; once it has stopped and the last particle
// has died, the stopAction runs (a copied one-shot effect destroys itself).
// Particles start at the shape around the transform and fly along the transform's +z.
class ParticleSystem : public Behaviour {
public:
    enum class StopAction { None, Disable, Destroy };
    enum class SimulationSpace { Local, World };
    enum class Shape { Point, Sphere, Cone };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Particle {
        glm::vec3 position;  // local or world, per simulationSpace
        glm::vec3 velocity;  // units per second
        Color color;
        float size;
        float age;       // seconds
        float lifetime;  // seconds
    };

    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 30;
        int cycleCount = 1;
        float repeatInterval = 0.01f;  // seconds between cycles
    };

    float duration = 5.0f;  // seconds
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    // Over its life a particle blends from startColor to startColor x endColorTint.
    Color endColorTint = Color::white();
    float endSizeMultiplier = 1.0f;
    float gravityModifier = 0.0f;  // multiples of 9.81 m/s^2 downwards
    int maxParticles = 1000;
    bool playOnAwake = true;  // plays every time the object becomes active
    StopAction stopAction = StopAction::None;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeRadius = 1.0f;      // world units
    float shapeAngle = 25.0f;      // cone half-angle, degrees
    std::uint32_t randomSeed = 0;  // 0: a fresh seed per system

    ParticleSystem();

    // Starts (or restarts emission of) this system and, by default, those below it.
    void Play(bool withChildren = true);
    // Makes the particle buffer now, which Play otherwise makes the first time: for effects that
    // first play in the middle of a fight. Call after maxParticles is set.
    void Prepare(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && count_ == 0; }
    int particleCount() const { return count_; }
    float time() const { return time_; }
    std::span<const Particle> particles() const { return {particles_.data(), static_cast<std::size_t>(count_)}; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Fn>
    void ForSystems(bool withChildren, Fn&& fn);
    void EmitBursts(float from, float to);
    void Simulate(float dt);
    void Finish();
    float Random01();

    std::vector<Particle> particles_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;  // seconds into the current cycle, after the start delay
    float delayLeft_ = 0.0f;
    float emissionCarry_ = 0.0f;  // fraction of a particle owed by the rate
    std::minstd_rand random_;
};

}  // namespace engine
