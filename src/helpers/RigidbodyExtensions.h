#pragma once

namespace engine {
class Component;
class Rigidbody;
}  // namespace engine

namespace Tavik::Helpers {

// Switches a rigid body's kinematic flag after `delay` seconds of real time, on a timed routine
// of `owner`; nothing happens if the body is destroyed first or the owner stops.
class RigidbodyExtensions {
public:
    static void SetKinematic(engine::Rigidbody& c, bool value, engine::Component& owner, float delay);
};

}  // namespace Tavik::Helpers
