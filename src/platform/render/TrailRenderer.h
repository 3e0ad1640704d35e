#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Material;

// A ribbon left behind a moving object. In LateUpdate (after movement) it samples the
// transform's world position whenever it has moved minVertexDistance since the last sample, and
// drops samples older than `time` seconds (scaled game time). Samples live in a fixed ring, so a
// steady trail allocates nothing; when the ring is full the oldest sample goes.
class TrailRenderer : public Behaviour {
public:
    struct Point {
        glm::vec3 position;
        double time;  // scaled game time when sampled, seconds
    };

    float time = 5.0f;               // seconds a sample lives
    float minVertexDistance = 0.1f;  // world units
    float startWidth = 1.0f;         // at the head (newest), world units
    float endWidth = 0.0f;           // at the tail (oldest)
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    // Off: no new samples; the old ones still age out.
    bool emitting = true;
    std::shared_ptr<Material> material;

    explicit TrailRenderer(int capacity = 256);

    // Drops every sample (a pooled projectile that jumps back to its muzzle must not draw a streak).
    void Clear() { head_ = count_ = 0; }
    int positionCount() const { return count_; }
    int capacity() const { return static_cast<int>(ring_.size()); }
    // Sample `index`, 0 the oldest.
    const Point& GetPoint(int index) const;
    glm::vec3 GetPosition(int index) const { return GetPoint(index).position; }
    // Width and colour at `t` along the trail, 0 the head and 1 the tail.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Expire(double now);
    std::vector<Point> ring_;
    int head_ = 0;  // index of the oldest sample
    int count_ = 0;
};

}  // namespace engine
