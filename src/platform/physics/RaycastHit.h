#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast hit. The pointers are valid for the rest of the frame only: keep a Ref to hold
// on to the object longer.
struct RaycastHit {
    glm::vec3 point{0, 0, 0};   // world position of the hit
    glm::vec3 normal{0, 0, 0};  // unit surface normal at the hit, facing the ray's origin side
    float distance = 0;         // metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, or null
    Transform* transform = nullptr;  // the rigidbody's transform if any, else the collider's
};

}  // namespace engine
