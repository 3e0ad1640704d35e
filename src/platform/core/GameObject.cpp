/*
 * Scene node that owns its components and searches them, alone or along the Transform tree.
 * Changes of active state and new components are recorded here first and then reported to the
 * scene, which reacts to them. The searches are type-erased: a matcher returns the wanted pointer
 * as void*, and the templates in the header cast it back to the same type.
 */
#include "platform/core/GameObject.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {}

// Popping one by one fixes the order, which the vector's own destructor leaves unspecified.
GameObject::~GameObject() {
    // Components go in reverse order, the Transform (first) last.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31; kept " +
                   std::to_string(layer_) + ".");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChangeCount_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || pendingDestroy_) return;
    activeSelf_ = value;
    scene_->OnHierarchyChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer must be set before the scene hears of the component, whose hooks may use
    // it. The reference c outlives the move because only ownership changes hands.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(c);
}

void* GameObject::FindComponent(ComponentMatcher match) const {
    for (const auto& c : components_)
        if (!c->pendingDestroy_)
            if (void* found = match(c.get())) return found;
    return nullptr;
}

void* GameObject::FindInChildren(ComponentMatcher match, bool includeInactive) const {
    // An inactive object ends the search for its whole branch, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (void* found = FindComponent(match)) return found;
    for (Transform* child : transform_->children())
        if (void* found = child->gameObject().FindInChildren(match, includeInactive)) return found;
    return nullptr;
}

void* GameObject::FindInParents(ComponentMatcher match) const {
    // Starts at this object and, unlike the downward search, ignores whether objects are active.
    for (const Transform* t = transform_; t; t = t->parent())
        if (void* found = t->gameObject().FindComponent(match)) return found;
    return nullptr;
}

void GameObject::CollectInChildren(void (*sink)(Component*, void*), void* out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->pendingDestroy_) sink(c.get(), out);
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(sink, out, includeInactive);
}

}  // namespace engine
