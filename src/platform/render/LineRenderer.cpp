/*
 * Stores the points of a line and keeps the component in the scene's RenderRegistry between
 * OnEnable and OnDisable. Index checks log a warning and carry on, so a bad index never reaches
 * the vector.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Warning("LineRenderer: position count " + std::to_string(count) + " is negative; using 0.");
        count = 0;
    }
    // Points below the new count keep their values: going from 3 to 5 adds only indices 3 and 4.
    positions_.resize(static_cast<std::size_t>(count), glm::vec3(0));
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer: SetPosition index " + std::to_string(index) + " outside 0.." +
                     std::to_string(positionCount() - 1) + ".");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer: GetPosition index " + std::to_string(index) + " outside 0.." +
                     std::to_string(positionCount() - 1) + ".");
        return glm::vec3(0);
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
    // Copies the points, so the caller's storage need not outlive the call.
    positions_.assign(positions.begin(), positions.end());
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    const glm::vec3 p = GetPosition(index);
    // For a bad index the fallback origin is still transformed when points are local.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::OnEnable() { scene().GetSystem<RenderRegistry>().Add(*this); }
void LineRenderer::OnDisable() { scene().GetSystem<RenderRegistry>().Remove(*this); }

}  // namespace engine
