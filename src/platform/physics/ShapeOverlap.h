#pragma once

// Yes/no overlap tests between the shapes colliders make (box, sphere, capsule), for queries
// and trigger pairs. Private to the physics sources. Bullet's generic pair test would build a
// collision algorithm and a contact manifold for every pair; these only answer whether the two
// touch (touching counts).
class btCollisionShape;
class btTransform;
class btVector3;

namespace engine {

// Whether a sphere (world centre, radius in metres) touches `shape` placed at `pose`.
bool SphereTouches(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre, float radius);

// Whether two shapes at their world poses touch.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

}  // namespace engine
