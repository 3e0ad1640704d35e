/*
 * Finds the main camera and converts points between world, viewport and screen space. OnEnable and
 * OnDisable keep a process-wide list that main() searches, and register the camera with its
 * scene's RenderRegistry in the same step. The conversions are worked out afresh from the
 * transform, the public fields and pixelRect(), so a changed field counts at once. Screen
 * conversions go through viewport space, with pixelRect() supplying the offset and size in pixels.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/RenderRegistry.h"

namespace engine {
namespace {

// Enabled cameras of every scene, so main() needs neither a scene walk nor an allocation.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) { std::erase(EnabledCameras(), camera); }

}  // namespace

Camera* Camera::main() {
    Scene* active = Scene::Active();
    if (!active) return nullptr;
    // The list spans scenes and keeps the order of enabling, so the scene is compared first and
    // the camera enabled earliest wins when several carry the tag.
    for (Camera* c : EnabledCameras())
        if (&c->scene() == active && c->isActiveAndEnabled() && !c->isDestroyed() && c->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

void Camera::OnEnable() {
    // Removing first keeps the camera listed once even if OnEnable runs twice in a row.
    Forget(this);
    EnabledCameras().push_back(this);
    scene().GetSystem<RenderRegistry>().Add(*this);
}

void Camera::OnDisable() {
    Forget(this);
    scene().GetSystem<RenderRegistry>().Remove(*this);
}

// The list holds raw pointers, so a camera destroyed without OnDisable must still leave it, or
// main() would read freed memory.
Camera::~Camera() { Forget(this); }

glm::vec4 Camera::pixelRect() const {
    if (pixelRect_.z > 0 && pixelRect_.w > 0) return pixelRect_;
    const glm::vec2 screen = Input::screenSize();
    return {0, 0, screen.x, screen.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    return (r.z > 0 && r.w > 0) ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    // A zero or inverted clip range would give a singular matrix; keep a sliver of depth.
    const float nearZ = std::max(nearClipPlane, 1e-4f);
    const float farZ = std::max(farClipPlane, nearZ + 1e-3f);
    const float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * Mathf::Deg2Rad;
    return glm::perspectiveLH_NO(fov, aspect(), nearZ, farZ);
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    // On the camera plane there is no projection; report the centre at depth 0 rather than inf.
    if (std::fabs(clip.w) < 1e-7f) return {0.5f, 0.5f, view.z};
    // clip.w equals view.z here, so a point behind the camera comes out mirrored in x and y and
    // can be told by its negative z.
    return {(clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const float tanHalf = std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    const float z = viewport.z;
    // Undoes the projection at depth z: with a 90 degree field of view, aspect 2 and z 10,
    // viewport (1, 0.5) gives view (20, 0, 10).
    const glm::vec3 view{(2 * viewport.x - 1) * tanHalf * aspect() * z, (2 * viewport.y - 1) * tanHalf * z, z};
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(view, 1));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    const glm::vec4 r = pixelRect();
    if (r.z <= 0 || r.w <= 0) return {0.5f, 0.5f, screen.z};
    return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    const glm::vec4 r = pixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    const float nearZ = std::max(nearClipPlane, 1e-4f);
    const glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearZ});
    // A second point one unit deeper gives the direction; off the axis the two lie more than one
    // unit apart, hence the normalize. The z passed in is not used.
    const glm::vec3 further = ViewportToWorldPoint({viewport.x, viewport.y, nearZ + 1});
    return {onNear, glm::normalize(further - onNear)};
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
