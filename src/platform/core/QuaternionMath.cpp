#include "platform/core/QuaternionMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

// Degrees wrapped into [0, 360). fmod keeps the sign of its argument; a tiny negative value plus
// 360 can round to exactly 360, which is 0 in this range.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

}  // namespace

glm::quat QuaternionMath::Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

glm::quat QuaternionMath::Euler(glm::vec3 degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * Mathf::Deg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(degrees.y * Mathf::Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(degrees.z * Mathf::Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

glm::quat QuaternionMath::Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }

glm::vec3 QuaternionMath::EulerAngles(const glm::quat& q) {
    // Work in double from a normalised quaternion: near x = +-90 the other two angles come from
    // small differences of products, where float loses most of its digits.
    double w = q.w, x = q.x, y = q.y, z = q.z;
    const double norm = std::sqrt(w * w + x * x + y * y + z * z);
    if (norm == 0.0) return glm::vec3(0.0f);
    w /= norm, x /= norm, y /= norm, z /= norm;

    // Entries (row, column) of R = Ry * Rx * Rz that the angles are read from:
    // m12 = -sin(ax); m02 = sin(ay)cos(ax); m22 = cos(ay)cos(ax); m10 = cos(ax)sin(az);
    // m11 = cos(ax)cos(az).
    const double m12 = 2.0 * (y * z - w * x);
    const double m02 = 2.0 * (x * z + w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    const double ax = std::atan2(-m12, cosX);

    double ay, az;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis, so put the whole turn into y.
        // With z = 0: m00 = cos(ay), m20 = -sin(ay).
        const double m00 = 1.0 - 2.0 * (y * y + z * z);
        const double m20 = 2.0 * (x * z - w * y);
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    return glm::vec3(WrapDegrees(ax * kRad2DegD), WrapDegrees(ay * kRad2DegD), WrapDegrees(az * kRad2DegD));
}

glm::quat QuaternionMath::AngleAxis(float degrees, glm::vec3 axis) {
    const float length = glm::length(axis);
    if (length == 0.0f) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / length);
}

glm::quat QuaternionMath::LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float forwardLength = glm::length(forward);
    // Looking at one's own position is common (a target on top of the looker) and harmless.
    if (forwardLength < 1e-6f) return Identity();
    const glm::vec3 z = forward / forwardLength;
    const glm::vec3 side = glm::cross(up, z);
    const float sideLength = glm::length(side);
    if (sideLength < 1e-6f) return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), z);
    const glm::vec3 x = side / sideLength;
    const glm::vec3 y = glm::cross(z, x);
    // Columns are where the local axes end up: x right, y up, z forward.
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat QuaternionMath::FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength == 0.0f || toLength == 0.0f) return Identity();
    // glm::rotation picks a perpendicular axis for opposite directions.
    return glm::rotation(from / fromLength, to / toLength);
}

float QuaternionMath::Angle(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Above this the rotations are the same within float precision; acos would only add noise.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

glm::quat QuaternionMath::Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::quat QuaternionMath::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    // glm::slerp flips b onto a's hemisphere itself, so the blend takes the short arc.
    return glm::normalize(glm::slerp(a, b, t));
}

glm::quat QuaternionMath::Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Mathf::Clamp01(t);
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    const glm::quat blend = a * (1.0f - t) + target * t;
    const float length = glm::length(blend);
    if (length == 0.0f) return Identity();
    return blend / length;
}

glm::quat QuaternionMath::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
