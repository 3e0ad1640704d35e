#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/TransformWatcher.h"

namespace engine {

// Position, rotation and scale of a GameObject, relative to its parent. World values are
// derived from the parent chain on every read (hierarchies here are shallow).
// Convention: y up, x right, z forward; angles in degrees; Euler angles apply z, then x,
// then y, and read back in [0, 360).
class Transform final : public Component {
public:
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        PoseChanged();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s) {
        localScale_ = s;
        PoseChanged();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 worldPosition);
    glm::quat rotation() const;
    void SetRotation(glm::quat worldRotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // World scale, ignoring skew from rotated non-uniform parents.
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(glm::vec3 p, glm::quat q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;

    // Turns so that forward points at `target`, keeping `worldUp` as up where possible.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
    void LookAt(const Transform& target, glm::vec3 worldUp = {0, 1, 0});
    void Rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
    void Translate(glm::vec3 delta, bool worldSpace = false);

    Transform* parent() const { return parent_; }
    Transform& root();
    // Refuses (logged) a parent that is this transform or below it. With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr (logged) outside 0..childCount-1.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children, so that parenting that many here later allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // Depth-first search by name below this transform (not this one itself); nullptr if none.
    Transform* Find(std::string_view childName) const;
    void DetachChildren();

    // Rises whenever any transform's local pose or parent changes, so a system that mirrors
    // poses (physics) can skip a frame in which nothing moved. Wraps after 2^64 changes.
    static std::uint64_t changeCount() { return changeCount_; }
    // Rises whenever any transform takes a new parent, so a system laid out along the hierarchy
    // (the UI canvases) can walk it only after the tree changed. Wraps after 2^64 changes.
    static std::uint64_t parentChangeCount() { return parentChangeCount_; }

    // One watcher per transform (null stops watching); `cookie` is handed back with each call.
    // A change costs nothing extra where no transform at or below is watched.
    void SetWatcher(TransformWatcher* watcher, std::uint32_t cookie = 0);
    TransformWatcher* watcher() const { return watcher_; }
    std::uint32_t watchCookie() const { return watchCookie_; }

private:
    friend class Scene;
    friend class GameObject;
    void RemoveChild(Transform* child);
    void PoseChanged() {
        ++changeCount_;
        if (watchedBelow_ > 0) NotifyWatchers();
    }
    void NotifyWatchers();
    // Adds `delta` to the watched count of this transform and every ancestor.
    void AddWatchedBelow(int delta);

    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatcher* watcher_ = nullptr;
    std::uint32_t watchCookie_ = 0;
    int watchedBelow_ = 0;  // watched transforms at or below this one
    static inline std::uint64_t changeCount_ = 0;
    static inline std::uint64_t parentChangeCount_ = 0;
};

}  // namespace engine
