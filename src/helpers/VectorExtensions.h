#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Tavik::Helpers {

// Stateless helpers on 2D and 3D vectors. The world's horizontal plane is x-z (y is up).
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right, z being the depth
// in world units; canvas points are in canvas units relative to the canvas's centre, z = 0.
class VectorExtensions {
public:
    static glm::vec3 SetX(glm::vec3 v, float x);
    static glm::vec3 SetY(glm::vec3 v, float y);
    static glm::vec3 SetZ(glm::vec3 v, float z);
    static glm::vec2 SetX(glm::vec2 v, float x);
    static glm::vec2 SetY(glm::vec2 v, float y);

    // A 2D direction laid on the floor: (x, 0, y).
    static glm::vec3 Vector3XZ(glm::vec2 vector);

    // True when -halfSize <= localPos <= halfSize on every axis, bounds included.
    static bool IsInBoundArea(glm::vec3 localPos, glm::vec3 halfSize);
    // True when `self` is strictly farther from `origin` than `comparedTo` is.
    static bool IsBigger(glm::vec3 self, glm::vec3 origin, glm::vec3 comparedTo);

    // Viewport point to canvas point for a canvas of `canvasSize` (w, h) canvas units; the depth
    // is dropped. The centre of the view maps to (0, 0, 0).
    static glm::vec3 ViewPortToCanvasPoint(glm::vec3 viewPoint, glm::vec2 canvasSize);
    // The inverse in x and y; z is 0. A canvas without area has no meaningful mapping: it gives
    // the view's centre (0.5, 0.5, 0) and a warning.
    static glm::vec3 CanvasToViewPort(glm::vec3 canvasPoint, glm::vec2 canvasSize);
    // The same for a canvas: its size is the size of its rectangle.
    static glm::vec3 ViewPortToCanvasPoint(glm::vec3 viewPoint, const engine::Canvas& canvas);
    static glm::vec3 CanvasToViewPort(glm::vec3 canvasPoint, const engine::Canvas& canvas);
    // The world point |z of the camera's position - zDepth| along the camera's ray through the
    // canvas point. With no camera (nullptr, or no main camera) the result is the origin, logged.
    static glm::vec3 CanvasToWorldPoint(glm::vec3 canvasPos, float zDepth, const engine::Canvas& canvas,
                                        const engine::Camera* cam);
    // Canvas point over a world point as `cam` sees it (nullptr: the scene's main camera).
    static glm::vec3 WorldToCanvasPoint(glm::vec3 worldPos, const engine::Canvas& canvas,
                                        const engine::Camera* cam = nullptr);
    // Canvas point under a screen point of `cam` (nullptr: the scene's main camera).
    static glm::vec3 ScreenToCanvasPoint(glm::vec3 screenPos, const engine::Canvas& canvas,
                                         const engine::Camera* cam = nullptr);

    // Per component v1 + (v2 - v1) * r, each r its own engine::Random::value() drawn in the
    // order x, y, z: a uniform point in the box spanned by v1 and v2, bounds included.
    static glm::vec3 GetRandomBetween(glm::vec3 v1, glm::vec3 v2);
    static glm::vec2 GetRandomBetween(glm::vec2 v1, glm::vec2 v2);

    // Horizontal offset (p1.x - p2.x, p1.z - p2.z).
    static glm::vec2 Difference2D(glm::vec3 p1, glm::vec3 p2);
    // Squared horizontal distance (no square root: for comparisons); y does not count.
    static float Distance2D(glm::vec3 v1, glm::vec3 v2);
};

}  // namespace Tavik::Helpers
