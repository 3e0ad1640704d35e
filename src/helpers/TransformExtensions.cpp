/*
 * Trims a transform's children from one end, re-reading the live child count on each pass.
 */
#include "helpers/TransformExtensions.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Tavik::Helpers {

void TransformExtensions::ClearChildren(engine::Transform& transform, int remainingChildCount, bool fromTop,
                                        bool clearImmidiate) {
    // A negative target would keep the loop going after the last child is gone.
    remainingChildCount = std::max(0, remainingChildCount);
    engine::Scene& scene = transform.scene();
    while (transform.childCount() > remainingChildCount) {
        engine::Transform* child = transform.GetChild(fromTop ? 0 : transform.childCount() - 1);
        // The loop ends only because detaching lowers childCount; a deferred Destroy alone would
        // pick the same child again.
        child->SetParent(nullptr, true);
        if (clearImmidiate)
            scene.DestroyImmediate(child->gameObject());
        else
            scene.Destroy(child->gameObject());
    }
}

}  // namespace Tavik::Helpers
