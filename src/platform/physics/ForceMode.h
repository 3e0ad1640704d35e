#pragma once

namespace engine {

// How Rigidbody::AddForce/AddTorque read their vector.
enum class ForceMode {
    Force,           // newtons, spread over the next physics step: dv = F * step / mass
    Acceleration,    // m/s², spread over the next step, mass ignored: dv = a * step
    Impulse,         // N·s, at once: dv = J / mass
    VelocityChange,  // m/s, at once, mass ignored
};

}  // namespace engine
