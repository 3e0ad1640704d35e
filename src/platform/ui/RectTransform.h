#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;

// The 2D layout of a user-interface element, added next to its object's Transform.
// A child's rectangle comes from its parent RectTransform's rectangle: the anchors are fractions
// of the parent's rectangle, sizeDelta is the size minus the anchors' span, and anchoredPosition
// is the offset of this element's pivot from the anchor reference point (the point between the
// anchors picked by the pivot). Units are canvas units. The element's Transform localPosition
// is kept in step: writing the Transform directly moves anchoredPosition by the same amount.
// An element whose parent has no RectTransform (a canvas root) is not laid out: its
// anchoredPosition is simply its local position.
class RectTransform final : public Component {
public:
    RectTransform() { ++generation_; }
    ~RectTransform() override { ++generation_; }

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;

    // Each setter keeps the other values and lays out this element and everything below it.
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    // Sets sizeDelta so that rect() has `size` with the current anchors.
    void SetSize(glm::vec2 size);
    // Anchors to all four edges of the parent with the given insets (canvas units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // This element's rectangle in its own local space (the pivot is the origin).
    Rect rect() const;
    RectTransform* parentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<glm::vec3, 4>& out) const;
    // Screen-pixel bounds of the corners (through this element's canvas).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // The root canvas above (or on) this element, or nullptr.
    Canvas* canvas() const;

    // Lays out this element and its descendants. An element whose parent, anchors, pivot and
    // parent rectangle are as they were at its last placement, and whose Transform nobody moved,
    // is left as it is, so a walk over an unchanged tree writes nothing.
    void RefreshLayout();
    // Rises whenever a RectTransform is made or destroyed: with Transform::parentChangeCount(),
    // what a canvas compares to know that its tree may need a walk (setters lay out at once).
    static std::uint64_t generation() { return generation_; }

    // A screen point in `space`'s local coordinates, through the canvas above `space` (screen
    // pixels are world units when there is none). False when the transform is collapsed.
    static bool ScreenPointToLocalPoint(const Transform& space, glm::vec2 screenPoint, glm::vec2& local);

private:
    glm::vec2 AnchorReference(const RectTransform& parent) const;
    void AdoptTransformMoves();
    void ApplyLayout();
    static void RefreshBelow(Transform& t);

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100, 100};
    glm::vec2 anchoredPosition_{0, 0};

    // What the last layout wrote, to notice a Transform moved by someone else. The parent is
    // remembered by id (ids are never reused), so comparing never touches a destroyed object.
    bool placed_ = false;
    glm::vec2 placedLocal_{0, 0};
    glm::vec2 placedReference_{0, 0};
    ObjectId placedParent_;

    // The parent's RectTransform, found again only when this transform's parent or the set of
    // RectTransforms changed, or the one found is being destroyed. The cached pointers are only
    // compared until the generation check has passed, so a freed parent is never read.
    mutable const Transform* parentTransform_ = nullptr;
    mutable RectTransform* parentRect_ = nullptr;
    mutable std::uint64_t parentGeneration_ = 0;
    static inline std::uint64_t generation_ = 0;
};

}  // namespace engine
