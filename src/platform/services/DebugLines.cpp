/*
 * Keeps the segments in one function-local static vector, constructed on first use, so Add works
 * even during another file's static initialisation.
 */
#include "platform/services/DebugLines.h"

namespace engine {

namespace {
std::vector<DebugLines::Line>& Storage() {
    static std::vector<DebugLines::Line> lines;
    return lines;
}
}  // namespace

void DebugLines::Add(glm::vec3 from, glm::vec3 to, Color color) { Storage().push_back({from, to, color}); }
const std::vector<DebugLines::Line>& DebugLines::Lines() { return Storage(); }
void DebugLines::Clear() { Storage().clear(); }

}  // namespace engine
