// The canvas-point conversions of VectorExtensions that go through a camera.
#include <cmath>

#include "helpers/VectorExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Tavik::Helpers {

namespace {
// Picks the camera for the three conversions below: the given one, else the scene's main camera.
// It can still return null, so each caller checks the result and falls back to the origin.
const engine::Camera* OrMain(const engine::Camera* cam) {
    if (cam) return cam;
    const engine::Camera* main = engine::Camera::main();
    if (!main) engine::Log::Warning("Canvas point conversion without a camera and no main camera in the scene.");
    return main;
}
}  // namespace

glm::vec3 VectorExtensions::ViewPortToCanvasPoint(glm::vec3 viewPoint, const engine::Canvas& canvas) {
    return ViewPortToCanvasPoint(viewPoint, canvas.size());
}

glm::vec3 VectorExtensions::CanvasToViewPort(glm::vec3 canvasPoint, const engine::Canvas& canvas) {
    return CanvasToViewPort(canvasPoint, canvas.size());
}

glm::vec3 VectorExtensions::CanvasToWorldPoint(glm::vec3 canvasPos, float zDepth, const engine::Canvas& canvas,
                                               const engine::Camera* cam) {
    cam = OrMain(cam);
    if (!cam) return glm::vec3(0);
    // The ray starts from a viewport point, so the canvas point is converted first; a canvas
    // without area gives the ray through the view's centre.
    const engine::Ray ray = cam->ViewportPointToRay(CanvasToViewPort(canvasPos, canvas));
    // The absolute value makes depths on either side of the camera count alike: with the camera at
    // z -10, a zDepth of 5 or of -25 both give 15.
    const float distance = std::fabs(cam->transform().position().z - zDepth);
    return ray.origin + ray.direction * distance;
}

glm::vec3 VectorExtensions::WorldToCanvasPoint(glm::vec3 worldPos, const engine::Canvas& canvas,
                                               const engine::Camera* cam) {
    cam = OrMain(cam);
    if (!cam) return glm::vec3(0);
    return ViewPortToCanvasPoint(cam->WorldToViewportPoint(worldPos), canvas);
}

glm::vec3 VectorExtensions::ScreenToCanvasPoint(glm::vec3 screenPos, const engine::Canvas& canvas,
                                                const engine::Camera* cam) {
    cam = OrMain(cam);
    if (!cam) return glm::vec3(0);
    // Going through the viewport drops pixels: viewport (1, 0.5) on a 2560 x 1440 canvas gives
    // (1280, 0, 0).
    return ViewPortToCanvasPoint(cam->ScreenToViewportPoint(screenPos), canvas);
}

}  // namespace Tavik::Helpers
