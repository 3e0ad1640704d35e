#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Rotation helpers in the game's convention: y up, x right, z forward, angles in degrees.
// Euler angles (x, y, z) apply z first, then x, then y: Euler(e) = AngleAxis(y) * AngleAxis(x) *
// AngleAxis(z). So Euler(0, 90, 0) turns forward (0, 0, 1) to the right (1, 0, 0), and
// Euler(90, 0, 0) turns it down to (0, -1, 0). Pure functions, no allocation.
class QuaternionMath {
public:
    static glm::quat Identity();

    // Rotation from Euler angles in degrees (z, then x, then y).
    static glm::quat Euler(glm::vec3 degrees);
    static glm::quat Euler(float x, float y, float z);
    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles(q)) turns vectors as
    // q does. At x = 90 or 270 (looking straight down or up) z is reported as 0.
    static glm::vec3 EulerAngles(const glm::quat& q);

    // Rotation of `degrees` about `axis` (need not be unit length); identity for a zero axis.
    static glm::quat AngleAxis(float degrees, glm::vec3 axis);
    // Rotation that turns +z to `forward` and keeps +y as close to `up` as possible. A zero
    // forward gives identity; a forward parallel to `up` turns the shortest way from +z.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
    // Shortest rotation that turns direction `from` to direction `to`; identity for a zero vector.
    static glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(const glm::quat& a, const glm::quat& b);
    // Spherical blend along the short arc; Slerp clamps t to [0, 1].
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    // Normalised linear blend along the short arc, t clamped to [0, 1]; cheaper than Slerp.
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
    // Turns `from` towards `to` by at most maxDegrees (never past `to`).
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
};

}  // namespace engine
