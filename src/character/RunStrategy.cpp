#include "character/RunStrategy.h"

#include <algorithm>
#include <cmath>

#include "character/CharacterMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

namespace {
constexpr float kNoLengthBelow = 1e-15f;  // product of lengths under which the angle reads 0

// Degrees between two vectors, 0 when either is (nearly) zero.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < kNoLengthBelow) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}
}  // namespace

glm::vec3 RunStrategy::Move(glm::vec3 joystickData, engine::GameObject& player, engine::LayerMask wallLayer,
                            engine::LayerMask stopLayer, float speed, CharacterMove& cMove) {
    engine::Transform& character = player.transform();
    const float jx = joystickData.x;
    const float jy = joystickData.y;
    const glm::vec3 p = character.position();
    // Not normalised: a half-tilted stick runs at half speed.
    dir = glm::vec3(jx, 0, jy);

    // A stop volume cancels only the axis that walks towards it; only the first one counts.
    if (engine::Physics::OverlapSphereNonAlloc(p, kStopQueryRadius, stopHits_, stopLayer) > 0 && stopHits_[0]) {
        const glm::vec3 q = stopHits_[0]->transform().position();
        if (q.x > p.x && jx > 0) {
            dir.x = 0;
        } else if (q.x < p.x && jx < 0) {
            dir.x = 0;
        } else if (q.x == p.x) {  // exact: a volume straight ahead or behind on the z axis
            if (q.z < p.z && jy < 0) dir.z = 0;
            if (q.z > p.z && jy > 0) dir.z = 0;
        }
    }
    stopHits_[0] = nullptr;

    // A zero direction can hit nothing and cannot be blocked further: skip the ray.
    if (glm::dot(dir, dir) > 0) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(p, dir, hit, kWallRayLength, wallLayer) &&
            AngleBetween(hit.normal, dir) > maxCrossAngle)
            dir = glm::vec3(0);
    }

    const glm::vec3 moved = p + dir * engine::Time::deltaTime() * speed;
    character.SetPosition(moved);

    // The body faces the raw stick, also when the move was blocked.
    if (!cMove.rotationLocked && character.childCount() > 0)
        character.GetChild(0)->LookAt(glm::vec3(moved.x + jx, moved.y, moved.z + jy));
    return dir;
}

}  // namespace game
