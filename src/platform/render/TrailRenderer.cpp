/*
 * Records where an object has been as timed samples in a ring buffer, and registers itself with
 * the scene's RenderRegistry while enabled. LateUpdate first expires old samples, then may append
 * one, so samples stay in time order from head_ onwards.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

// At least two slots, which also keeps the modulo by capacity() valid.
TrailRenderer::TrailRenderer(int capacity) : ring_(static_cast<std::size_t>(std::max(2, capacity))) {}

const TrailRenderer::Point& TrailRenderer::GetPoint(int index) const {
    static const Point none{glm::vec3(0), 0};
    if (index < 0 || index >= count_) {
        Log::Warning("TrailRenderer: point " + std::to_string(index) + " outside 0.." + std::to_string(count_ - 1) +
                     ".");
        return none;
    }
    // With capacity 4 and head_ 3, index 2 wraps to slot (3 + 2) % 4 = 1.
    return ring_[static_cast<std::size_t>((head_ + index) % capacity())];
}

float TrailRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }
Color TrailRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

// Samples are in time order, so the loop can stop at the first one still young enough.
void TrailRenderer::Expire(double now) {
    while (count_ > 0 && now - ring_[static_cast<std::size_t>(head_)].time > time) {
        head_ = (head_ + 1) % capacity();
        --count_;
    }
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    Expire(now);
    // Checked after Expire so that a trail that stopped emitting still fades out.
    if (!emitting) return;
    const glm::vec3 p = transform().position();
    if (count_ > 0) {
        const Point& newest = ring_[static_cast<std::size_t>((head_ + count_ - 1) % capacity())];
        if (glm::distance(newest.position, p) < minVertexDistance) return;
    }
    if (count_ == capacity()) {  // full: the oldest sample makes room
        head_ = (head_ + 1) % capacity();
        --count_;
    }
    ring_[static_cast<std::size_t>((head_ + count_) % capacity())] = {p, now};
    ++count_;
}

void TrailRenderer::OnEnable() { scene().GetSystem<RenderRegistry>().Add(*this); }
void TrailRenderer::OnDisable() { scene().GetSystem<RenderRegistry>().Remove(*this); }

}  // namespace engine
