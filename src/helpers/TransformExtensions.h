#pragma once

namespace engine {
class Transform;
}

namespace Tavik::Helpers {

class TransformExtensions {
public:
    // Removes children from the first (fromTop) or the last until `remainingChildCount` are
    // left. Each child is detached at once, so the count falls at once, and its object is
    // destroyed at once (clearImmidiate) or at the end of the frame.
    static void ClearChildren(engine::Transform& transform, int remainingChildCount = 0, bool fromTop = true,
                              bool clearImmidiate = false);
};

}  // namespace Tavik::Helpers
