#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Ray.h"

namespace engine {

// A perspective view of the scene. Left-handed: the camera looks along its transform's +z with
// y up. Viewport points run from (0, 0) bottom-left to (1, 1) top-right with z the distance in
// world units along the camera's forward axis; screen points are pixels, origin bottom-left.
// Scale on the camera's transform is ignored.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.0f;  // world units
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;  // cameras draw in rising depth order

    // The first active, enabled camera tagged "MainCamera" in the active scene, else nullptr.
    // Linear in the number of enabled cameras; no allocation.
    static Camera* main();

    // Pixel area this camera draws to. Width or height <= 0 (the default) means the whole screen.
    void SetPixelRect(glm::vec4 xywh) { pixelRect_ = xywh; }
    glm::vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // pixelWidth / pixelHeight; 1 for an empty rect.
    float aspect() const;

    glm::mat4 projectionMatrix() const;
    // World to camera space (the view matrix): camera at the origin, looking along +z.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // From the near plane through the point, direction unit length.
    Ray ViewportPointToRay(glm::vec3 viewport) const;
    Ray ScreenPointToRay(glm::vec3 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    glm::vec4 pixelRect_{0, 0, 0, 0};
};

}  // namespace engine
