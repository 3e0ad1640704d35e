/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into a Transform local position, and reads
 * outside moves of the Transform back into anchoredPosition. Sizes are not stored: rect() works
 * them out from the parent chain at each call. Setters that keep the position first take in
 * outside moves, then change their field, then lay out this element and what lies below it. The
 * placed fields record the last write, which lets an outside move be told from a new parent or a
 * shifted reference.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    // The constructor raises generation_ to at least 1 while parentGeneration_ starts at 0, so the
    // first call does a real lookup. A nullptr result is cached as well.
    if (parent != parentTransform_ || parentGeneration_ != generation_ || (parentRect_ && parentRect_->isDestroyed())) {
        parentTransform_ = parent;
        parentGeneration_ = generation_;
        parentRect_ = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    }
    return parentRect_;
}

Rect RectTransform::rect() const {
    glm::vec2 size = sizeDelta_;
    // Recurses up to the first parent without a RectTransform. In a parent 400 wide, anchors 0 to
    // 1 and sizeDelta -20 give width 380, and pivot 0.5 then puts x at -190.
    if (const RectTransform* parent = parentRect()) size += parent->rect().size() * (anchorMax_ - anchorMin_);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const RectTransform& parent) const {
    const Rect p = parent.rect();
    // In a parent spanning x -200 to 200, anchors 0.25 and 0.75 give -100 for pivot 0 and 0 for
    // pivot 0.5.
    return p.min() + p.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec2 local(transform().localPosition());
    const RectTransform* parent = parentRect();
    if (!parent) return local;
    if (!placed_) return anchoredPosition_;
    if (placedParent_ != parent->instanceId()) return local - AnchorReference(*parent);
    // Subtracts the reference of the last placement, not a fresh one: the parent may have been
    // resized since, and that shift must not count as a move.
    if (local != placedLocal_) return local - placedReference_;
    return anchoredPosition_;
}

void RectTransform::AdoptTransformMoves() {
    // Has to run before anchors or pivot change, because after a change of parent
    // anchoredPosition() computes the reference from them.
    if (placed_ || !parentRect()) anchoredPosition_ = anchoredPosition();
}

void RectTransform::ApplyLayout() {
    RectTransform* parent = parentRect();
    if (!parent) return;  // a root: placed by its canvas or by hand
    const glm::vec2 reference = AnchorReference(*parent);
    Transform& t = transform();
    const glm::vec2 current(t.localPosition());
    if (placed_ && placedParent_ == parent->instanceId() && reference == placedReference_) {
        // Same parent and reference as at the last placement: the position stands. A Transform
        // moved by hand since is adopted as it is, not written again as reference + (position -
        // reference), which would move it by a rounding step on every pass.
        if (current != placedLocal_) {
            anchoredPosition_ = current - reference;
            placedLocal_ = current;
        }
        return;
    }
    // Compares with the old placed values, so it comes before they are overwritten. If the
    // reference goes from 0 to 50 with anchoredPosition 10, the local position goes from 10 to 60.
    AdoptTransformMoves();
    const glm::vec2 local = reference + anchoredPosition_;
    t.SetLocalPosition({local, t.localPosition().z});
    placed_ = true;
    placedLocal_ = local;
    placedReference_ = reference;
    placedParent_ = parent->instanceId();
}

void RectTransform::RefreshBelow(Transform& t) {
    for (Transform* child : t.children()) {
        if (RectTransform* rt = child->GetComponent<RectTransform>())
            rt->RefreshLayout();
        else
            RefreshBelow(*child);
    }
}

void RectTransform::RefreshLayout() {
    ApplyLayout();
    RefreshBelow(transform());
}

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    AdoptTransformMoves();
    anchorMin_ = min;
    anchorMax_ = max;
    RefreshLayout();
}

void RectTransform::SetPivot(glm::vec2 value) {
    AdoptTransformMoves();
    // anchoredPosition stays, so the rectangle shifts around it: at width 100, going from pivot
    // 0.5 to 0 turns x -50..50 into 0..100.
    pivot_ = value;
    RefreshLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    AdoptTransformMoves();
    sizeDelta_ = value;
    RefreshLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    if (!parentRect()) {
        Transform& t = transform();
        t.SetLocalPosition({value, t.localPosition().z});
        return;
    }
    anchoredPosition_ = value;
    placed_ = false;  // the stored value wins over whatever the Transform holds
    RefreshLayout();
}

void RectTransform::SetSize(glm::vec2 size) {
    glm::vec2 span{0, 0};
    // In a parent 400 wide with anchors 0 to 1, asking for 300 stores a sizeDelta of -100.
    if (const RectTransform* parent = parentRect()) span = parent->rect().size() * (anchorMax_ - anchorMin_);
    SetSizeDelta(size - span);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    AdoptTransformMoves();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // With stretched anchors the size is the parent's minus the insets, and the pivot sits at
    // the same fraction of the inset rectangle as of the parent's.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // Left 10, right 30 and pivot 0.5 give 5 - 15 = -10, the centre of the inset rectangle
    // relative to the parent's centre.
    anchoredPosition_ = {left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
    placed_ = false;
    RefreshLayout();
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& out) const {
    const Rect r = rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Canvas* RectTransform::canvas() const {
    Canvas* c = gameObject().GetComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

Rect RectTransform::ScreenRect() const {
    std::array<glm::vec3, 4> corners;
    GetWorldCorners(corners);
    const Canvas* c = canvas();
    glm::vec2 lo{0, 0}, hi{0, 0};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 s = c ? c->WorldToScreenPoint(corners[i]) : glm::vec2(corners[i]);
        // The first corner seeds both bounds; otherwise the initial 0 would be counted as a
        // corner.
        lo = i == 0 ? s : glm::min(lo, s);
        hi = i == 0 ? s : glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocalPoint(const Transform& space, glm::vec2 screenPoint, glm::vec2& local) {
    const Canvas* c = space.gameObject().GetComponentInParent<Canvas>();
    if (c) c = c->rootCanvas();
    const glm::vec3 world = c ? c->ScreenToCanvasPlane(screenPoint) : glm::vec3(screenPoint, 0);
    const glm::vec3 p = space.InverseTransformPoint(world);
    // A transform scaled to 0 (a pop-in animation's first frame) has no inverse.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = glm::vec2(p);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    // local is written only on success, so the conversion must stay left of the &&.
    return ScreenPointToLocalPoint(transform(), screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
