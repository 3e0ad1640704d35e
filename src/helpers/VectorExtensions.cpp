#include "helpers/VectorExtensions.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Tavik::Helpers {

namespace {

// a + (b - a) * r for r in [0, 1]. Float rounding can carry the blend a hair past b (0.1 + (0.3 -
// 0.1) * 1 is above 0.3), so the result is held inside the bounds it promises.
float Between(float a, float b, float r) {
    const float v = a + (b - a) * r;
    const float low = std::fmin(a, b);
    const float high = std::fmax(a, b);
    return v < low ? low : (v > high ? high : v);
}

}  // namespace

glm::vec3 VectorExtensions::SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
glm::vec3 VectorExtensions::SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
glm::vec3 VectorExtensions::SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
glm::vec2 VectorExtensions::SetX(glm::vec2 v, float x) { return {x, v.y}; }
glm::vec2 VectorExtensions::SetY(glm::vec2 v, float y) { return {v.x, y}; }

glm::vec3 VectorExtensions::Vector3XZ(glm::vec2 vector) { return {vector.x, 0.0f, vector.y}; }

bool VectorExtensions::IsInBoundArea(glm::vec3 localPos, glm::vec3 halfSize) {
    return -halfSize.x <= localPos.x && localPos.x <= halfSize.x &&  //
           -halfSize.y <= localPos.y && localPos.y <= halfSize.y &&  //
           -halfSize.z <= localPos.z && localPos.z <= halfSize.z;
}

bool VectorExtensions::IsBigger(glm::vec3 self, glm::vec3 origin, glm::vec3 comparedTo) {
    const glm::vec3 a = self - origin;
    const glm::vec3 b = comparedTo - origin;
    return a.x * a.x + a.y * a.y + a.z * a.z > b.x * b.x + b.y * b.y + b.z * b.z;
}

glm::vec3 VectorExtensions::ViewPortToCanvasPoint(glm::vec3 viewPoint, glm::vec2 canvasSize) {
    return {(2.0f * viewPoint.x - 1.0f) * canvasSize.x / 2.0f, (2.0f * viewPoint.y - 1.0f) * canvasSize.y / 2.0f, 0.0f};
}

glm::vec3 VectorExtensions::CanvasToViewPort(glm::vec3 canvasPoint, glm::vec2 canvasSize) {
    // Dividing by a zero size would hand NaN or infinity to whatever gets placed with the result.
    if (!(canvasSize.x > 0.0f) || !(canvasSize.y > 0.0f) || !std::isfinite(canvasSize.x) ||
        !std::isfinite(canvasSize.y)) {
        engine::Log::Warning("CanvasToViewPort: canvas size " + std::to_string(canvasSize.x) + " x " +
                             std::to_string(canvasSize.y) + " has no area; using the view's centre");
        return {0.5f, 0.5f, 0.0f};
    }
    return {(canvasPoint.x / (canvasSize.x / 2.0f) + 1.0f) / 2.0f,
            (canvasPoint.y / (canvasSize.y / 2.0f) + 1.0f) / 2.0f, 0.0f};
}

glm::vec3 VectorExtensions::GetRandomBetween(glm::vec3 v1, glm::vec3 v2) {
    // Separate statements fix the draw order (x, y, z), which a seeded replay depends on.
    const float x = Between(v1.x, v2.x, engine::Random::value());
    const float y = Between(v1.y, v2.y, engine::Random::value());
    const float z = Between(v1.z, v2.z, engine::Random::value());
    return {x, y, z};
}

glm::vec2 VectorExtensions::GetRandomBetween(glm::vec2 v1, glm::vec2 v2) {
    const float x = Between(v1.x, v2.x, engine::Random::value());
    const float y = Between(v1.y, v2.y, engine::Random::value());
    return {x, y};
}

glm::vec2 VectorExtensions::Difference2D(glm::vec3 p1, glm::vec3 p2) { return {p1.x - p2.x, p1.z - p2.z}; }

float VectorExtensions::Distance2D(glm::vec3 v1, glm::vec3 v2) {
    const float dx = v1.x - v2.x;
    const float dz = v1.z - v2.z;
    return dx * dx + dz * dz;
}

}  // namespace Tavik::Helpers
