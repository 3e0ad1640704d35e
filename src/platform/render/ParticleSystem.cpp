/*
 * Runs a particle effect on the CPU: live particles fill the first count_ slots of a buffer, and
 * the slots behind them are spare. Update first ages and moves what is alive, then emits what the
 * rate and the bursts owe for the elapsed time, and finishes once emission is over and no particle
 * is left. Play arms the clock, the delay and the flags that Update works from. Stop merely ends
 * emission, so the stop action waits for a later Update.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;  // m/s^2

// Counts up from 1, so systems get different seeds, and the same order of creation gives the same
// random sequences.
std::uint32_t NextAutoSeed() {
    static std::uint32_t counter = 0;
    return ++counter;
}

// Depth first; the walk goes on below objects that have no particle system.
template <class Fn>
void ForSystemsBelow(Transform& t, Fn& fn) {
    for (Transform* child : t.children()) {
        if (ParticleSystem* ps = child->gameObject().GetComponent<ParticleSystem>()) fn(*ps);
        ForSystemsBelow(*child, fn);
    }
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(NextAutoSeed()) {}

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn&& fn) {
    fn(*this);
    if (withChildren) ForSystemsBelow(transform(), fn);
}

// Subtracting 1 and dividing by the span maps the smallest value to 0 and the largest to 1, both
// included.
float ParticleSystem::Random01() {
    // minstd_rand yields 1..2147483646 on every standard library.
    return static_cast<float>(random_() - 1) / 2147483645.0f;
}

void ParticleSystem::Prepare(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        const std::size_t room = static_cast<std::size_t>(std::max(0, ps.maxParticles));
        if (ps.particles_.size() < room) ps.particles_.resize(room);
    });
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        if (ps.duration <= 0) {
            Log::Warning("ParticleSystem '" + ps.gameObject().name() + "': duration must be above 0; using 0.05 s.");
            ps.duration = 0.05f;
        }
        ps.maxParticles = std::max(0, ps.maxParticles);
        // The only allocation: the buffer for the whole effect, made once.
        if (ps.particles_.size() < static_cast<std::size_t>(ps.maxParticles))
            ps.particles_.resize(static_cast<std::size_t>(ps.maxParticles));
        // A non-zero seed restarts the generator, so each Play draws the same numbers; with 0 the
        // sequence runs on.
        if (ps.randomSeed != 0) ps.random_.seed(ps.randomSeed);
        // A system that is still emitting keeps its clock, delay and carry, so a repeated Play
        // does not restart the cycle.
        if (!ps.emitting_) {
            ps.time_ = 0;
            ps.delayLeft_ = std::max(0.0f, ps.startDelay);
            ps.emissionCarry_ = 0;
        }
        ps.playing_ = ps.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps.count_ = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) { ps.count_ = 0; });
}

void ParticleSystem::Emit(int count) {
    if (particles_.size() < static_cast<std::size_t>(std::max(0, maxParticles)))
        particles_.resize(static_cast<std::size_t>(maxParticles));
    // maxParticles may have been lowered after the buffer was made.
    const int room = std::min(static_cast<int>(particles_.size()), std::max(0, maxParticles)) - count_;
    // Zero or negative when the buffer is full or the limit was lowered below count_; the loop
    // then emits nothing.
    count = std::min(count, room);
    const Transform& t = transform();
    // The clamp keeps the tangent finite, as it grows without bound towards 90 degrees.
    const float tanAngle = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count; ++i) {
        glm::vec3 position{0, 0, 0};
        glm::vec3 direction{0, 0, 1};
        if (shape == Shape::Sphere) {
            // Points of the cube outside the unit ball are drawn again, which spreads directions
            // evenly; tiny vectors are redrawn because they cannot be normalised reliably.
            do {
                direction = {Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
            } while (glm::dot(direction, direction) > 1 || glm::dot(direction, direction) < 1e-6f);
            direction = glm::normalize(direction);
            position = direction * shapeRadius * Random01();
        } else if (shape == Shape::Cone) {
            // The area within a radius grows with its square, so without the root the points would
            // crowd the centre.
            const float r = std::sqrt(Random01());
            const float a = Random01() * 2 * Mathf::PI;
            const glm::vec2 onDisc{r * std::cos(a), r * std::sin(a)};
            position = {onDisc * shapeRadius, 0};
            // A particle born on the rim leaves at the full half-angle, one at the centre straight
            // ahead.
            direction = glm::normalize(glm::vec3(onDisc * tanAngle, 1));
        }
        Particle& p = particles_[static_cast<std::size_t>(count_++)];
        const bool world = simulationSpace == SimulationSpace::World;
        p.position = world ? t.TransformPoint(position) : position;
        p.velocity = (world ? t.TransformDirection(direction) : direction) * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.age = 0;
        // Keeps the division by lifetime in Simulate defined.
        p.lifetime = std::max(1e-3f, startLifetime);
    }
}

void ParticleSystem::Simulate(float dt) {
    glm::vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Local particles move along the object's axes, so world down has to be turned into them.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
        gravity = transform().InverseTransformDirection(gravity);
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {  // dead: the last live particle takes its slot
            // i stays put, so the particle moved into this slot is still processed in this pass.
            p = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float life = p.age / p.lifetime;
        p.color = Color::Lerp(startColor, startColor * endColorTint, life);
        p.size = startSize * Mathf::Lerp(1.0f, endSizeMultiplier, life);
        ++i;
    }
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const Burst& b : bursts)
        for (int c = 0; c < std::max(1, b.cycleCount); ++c) {
            // The window is half open, so a burst on the border of two frames fires in one of
            // them. Time 1 with 3 cycles 0.5 s apart is due at 1, 1.5 and 2.
            const float at = b.time + static_cast<float>(c) * b.repeatInterval;
            if (at >= from && at < to) Emit(b.count);
        }
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime();
    Simulate(dt);
    if (emitting_) {
        float step = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= step;
            // Just the part of the frame after the delay counts: with 0.01 s left and a dt of
            // 0.016, step becomes 0.006.
            step = delayLeft_ > 0 ? 0 : -delayLeft_;
            delayLeft_ = std::max(0.0f, delayLeft_);
        }
        // At 10 per second a 0.016 s frame owes 0.16 particles; the seventh brings the carry to
        // 1.12, so one is emitted and 0.12 stays.
        emissionCarry_ += std::max(0.0f, rateOverTime) * step;
        const int fromRate = static_cast<int>(emissionCarry_);
        emissionCarry_ -= static_cast<float>(fromRate);
        Emit(fromRate);
        const float from = time_;
        const float to = time_ + step;
        if (to < duration) {
            EmitBursts(from, to);
            time_ = to;
        } else {
            EmitBursts(from, duration);
            if (loop) {
                // The overshoot opens the next cycle: with a duration of 5 and to at 5.01, time_
                // becomes 0.01.
                time_ = std::fmod(to - duration, duration);
                EmitBursts(0, time_);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && count_ == 0) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    switch (stopAction) {
        case StopAction::Destroy: scene().Destroy(gameObject()); break;
        case StopAction::Disable: gameObject().SetActive(false); break;
        case StopAction::None: break;
    }
}

void ParticleSystem::OnEnable() {
    scene().GetSystem<RenderRegistry>().Add(*this);
    // Starts this system alone, since those below have a playOnAwake of their own.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { scene().GetSystem<RenderRegistry>().Remove(*this); }

}  // namespace engine
