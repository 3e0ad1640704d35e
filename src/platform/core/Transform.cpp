/*
 * Stores each pose relative to the parent and works out world values by recursing up to the root.
 * Setters that take world values convert them into the parent's space first; a pose change then
 * raises the shared change count and reaches watchers in the subtree through PoseChanged.
 * Reparenting must keep three things in step: the parent link, the parent's child list and the
 * watched counts of all ancestors.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"

namespace engine {

void Transform::SetLocalRotation(glm::quat q) {
    // World rotations are products of these values, so unit length here keeps scale out of them.
    localRotation_ = glm::normalize(q);
    PoseChanged();
}

glm::vec3 Transform::localEulerAngles() const { return QuaternionMath::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(QuaternionMath::Euler(degrees)); }

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(glm::vec3 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    PoseChanged();
}

glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat worldRotation) {
    worldRotation = glm::normalize(worldRotation);
    // World rotation is parent times local, so the parent's inverse goes on the left to solve for
    // local.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
    PoseChanged();
}

glm::vec3 Transform::eulerAngles() const { return QuaternionMath::EulerAngles(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(QuaternionMath::Euler(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Read right to left: a point is scaled, then rotated, then moved, so the translation is not
    // affected by this transform's own scale.
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1));
}

// Uses rotation only, so the vector keeps its length whatever the scale and position;
// TransformPoint applies both.
glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const { return rotation() * localDirection; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 direction = target - position();
    // The squared length is compared, so this means closer than about one millionth of a unit,
    // where no usable direction is left.
    if (glm::dot(direction, direction) < 1e-12f) return;  // looking at itself: keep the rotation
    SetRotation(QuaternionMath::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, glm::vec3 worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(glm::vec3 eulerDegrees, bool worldSpace) {
    glm::quat delta = QuaternionMath::Euler(eulerDegrees);
    // A delta on the left turns about the world axes; on the right it turns about this transform's
    // own axes.
    if (worldSpace)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(localRotation_ * delta);
}

void Transform::Translate(glm::vec3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform itself, so it counts as its own child; SetParent relies on that to
    // refuse self-parenting.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A loop in the parent chain would make root() and the world getters run forever.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Transform '" + name() + "' cannot become a child of itself or of its own child.");
        return;
    }
    if (newParent && &newParent->scene() != &scene()) {
        Log::Error("Transform '" + name() + "' cannot take a parent from another scene.");
        return;
    }
    // World values come from the parent chain, so they must be read before the link changes.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    ++parentChangeCount_;
    if (parent_) {
        parent_->children_.push_back(this);
        // RemoveChild has taken this subtree's watched count off the old ancestors; the new ones
        // gain the same amount, or NotifyWatchers would skip the branch.
        if (watchedBelow_ > 0) parent_->AddWatchedBelow(watchedBelow_);
    }
    PoseChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // World scale 2 under a parent scale of 4 gives local 0.5. On an axis where the parent's
        // scale is 0, the world value is stored as it is, avoiding a division by zero.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    scene().OnHierarchyChanged(gameObject());
}

void Transform::SetWatcher(TransformWatcher* watcher, std::uint32_t cookie) {
    const bool wasWatched = watcher_ != nullptr;
    watcher_ = watcher;
    watchCookie_ = cookie;
    // Only going from unwatched to watched or back changes the counts; swapping one watcher for
    // another leaves them alone.
    if (wasWatched != (watcher != nullptr)) AddWatchedBelow(watcher ? 1 : -1);
}

void Transform::AddWatchedBelow(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

// Depth first through the watched part of the subtree: a parent's move moves its children.
void Transform::NotifyWatchers() {
    if (watcher_) watcher_->OnWatchedTransformChanged(*this, watchCookie_);
    // The walk iterates children_ directly, so a watcher must not add, remove or reorder children
    // from its callback.
    for (Transform* child : children_)
        if (child->watchedBelow_ > 0) child->NotifyWatchers();
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (child->watchedBelow_ > 0) AddWatchedBelow(-child->watchedBelow_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform '" + name() + "' has no child " + std::to_string(index) + ".");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return scene().RootIndexOf(gameObject());
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order follows creation order
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so index is the final place: in A, B, C, moving A to 2 leaves B,
    // C and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // Sibling order counts as a change although no pose moved; watchers are not told.
    ++changeCount_;
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view childName) const {
    // Each child's whole subtree is searched before its next sibling, so a deep match under the
    // first child beats a direct second child.
    for (Transform* child : children_) {
        if (child->name() == childName) return child;
        if (Transform* found = child->Find(childName)) return found;
    }
    return nullptr;
}

// Each SetParent call removes the last child from children_, which ends the loop; world poses are
// kept by its default argument.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr);
}

}  // namespace engine
