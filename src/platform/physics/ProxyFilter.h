#pragma once

// How the physics world fills the collision filter of each Bullet broadphase proxy, so that the
// pair filter and the queries decide from the proxy alone, without following it to the collider.
// Private to the physics sources. The world installs its own pair filter, so Bullet's
// group-and-mask test never reads these fields.
namespace engine::proxy_filter {

// m_collisionFilterGroup: the layer bit of a standalone collider; every bit for a rigidbody's
// compound, whose parts are judged one by one.
constexpr int GroupOfLayer(int layer) { return static_cast<int>(1u << layer); }
constexpr int kEveryLayer = ~0;

// m_collisionFilterMask: what the proxy is.
constexpr int kTrigger = 1 << 0;  // a trigger collider (always standalone)
constexpr int kOnBody = 1 << 1;   // a standalone collider that rides on a rigidbody
constexpr int kBody = 1 << 2;     // a rigidbody's compound of solid colliders
constexpr int kDynamic = 1 << 3;  // ... of a body that is not kinematic

}  // namespace engine::proxy_filter
