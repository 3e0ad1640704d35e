/*
 * Collects one frame's meshes, shadows, particles, ribbons and texts into flat arrays, and builds
 * the camera matrices. Ribbons and texts store index ranges into shared point and character
 * arrays, so they stay valid when those arrays grow. Points belong to the ribbon begun last, which
 * makes the order of calls matter.
 */
#include "platform/render/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraData::View() const {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 CameraData::Projection(float aspect) const {
    // Near and far planes of 0 become 0.0001 and about 0.0011, which keeps the depth range from
    // collapsing.
    const float nearZ = nearPlane > 1e-4f ? nearPlane : 1e-4f;
    const float farZ = farPlane > nearZ + 1e-3f ? farPlane : nearZ + 1e-3f;
    const float fov = glm::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearZ, farZ);
}

DrawList::DrawList() {
    constexpr std::size_t kRibbonPoints = 4096;  // trails of 30 projectiles at ~60 points, and more
    ribbonPoints_.reserve(kRibbonPoints);
    constexpr std::size_t kBlobShadows = 256;  // a crowd on the floor, each with its shadow
    shadows_.reserve(kBlobShadows);
    ribbons_.reserve(kRibbonPoints / 16);
}

void DrawList::Clear() {
    // Only the arrays are emptied; camera, lights, ambient and fog keep their values for the next
    // frame.
    items_.clear();
    shadows_.clear();
    particles_.clear();
    ribbonPoints_.clear();
    ribbons_.clear();
    texts_.clear();
    chars_.clear();
}

void DrawList::AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    items_.push_back({&mesh, &material, model});
}

void DrawList::AddBlobShadow(const glm::vec3& groundPosition, float radius, float opacity) {
    shadows_.push_back({groundPosition, radius, opacity});
}

void DrawList::AddParticle(const glm::vec3& position, float size, const Color& color) {
    particles_.push_back({position, size, color});
}

void DrawList::BeginRibbon(const Material* material, RibbonUv uv) {
    ribbons_.push_back({static_cast<uint32_t>(ribbonPoints_.size()), 0, material, uv});
}

void DrawList::AddRibbonPoint(const glm::vec3& position, float width, const Color& color) {
    // A point given before any BeginRibbon opens a plain ribbon, so back() below has an entry.
    if (ribbons_.empty()) BeginRibbon();
    ribbonPoints_.push_back({position, width, color});
    ++ribbons_.back().count;
}

void DrawList::AddWorldText(const glm::vec3& position, std::string_view text, const TextStyle& style,
                            FontWeight weight) {
    WorldTextItem item;
    item.position = position;
    item.style = style;
    item.weight = weight;
    // With "12" already stored, "MISS" gets firstChar 2 and charCount 4; the characters are
    // copied, so the caller's string need not outlive the call.
    item.firstChar = static_cast<uint32_t>(chars_.size());
    item.charCount = static_cast<uint32_t>(text.size());
    chars_.insert(chars_.end(), text.begin(), text.end());
    texts_.push_back(item);
}

}  // namespace engine
