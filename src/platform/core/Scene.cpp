/*
 * Owns the game objects of one scene and drives their components through awake, enable, start, the
 * per-frame updates and destruction. A new component enters components_ and is activated at once,
 * or at EndBuild while a build is open; enabling it queues it for RunStart, and the update passes
 * call only started, enabled components. Destroy marks and queues, and RunEndOfFrame does the
 * freeing. Destroyed entries leave null slots behind, so index walks stay valid until Compact
 * closes the gaps and renumbers them.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
Scene* g_activeScene = nullptr;
}

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Set first, because ForgetComponent reads it to skip searching the start queue during
    // teardown.
    tearingDown_ = true;
    routines_.StopAll();
    delayedCalls_.Clear();
    // Index loops: OnDestroy may still create objects while the scene goes.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->transform().parent()) MarkDestroyed(*objects_[i]);
    // Only roots are destroyed here, since DestroyNow takes the whole subtree along. All of them
    // were marked beforehand, so an OnDestroy that searches the scene no longer finds objects
    // about to go.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->transform().parent()) DestroyNow(*objects_[i]);
    objects_.clear();
    components_.clear();
    systems_.clear();  // after the objects: components unregister from systems in OnDestroy
    systemKinds_.clear();
    if (g_activeScene == this) g_activeScene = nullptr;
}

Scene* Scene::Active() { return g_activeScene; }

// Returns the scene that was active before, so a caller can switch temporarily and put it back.
Scene* Scene::SetActive(Scene* scene) {
    Scene* previous = g_activeScene;
    g_activeScene = scene;
    return previous;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    // The slot is the index the object is about to get, so it must be read before push_back.
    // DestroyNow later uses it to empty the entry without a search.
    ref.sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    auto transform = std::make_unique<Transform>();
    transform->typeId_ = ComponentType::Of<Transform>();
    ref.transform_ = transform.get();
    ref.Attach(std::move(transform));
    if (parent) ref.transform_->SetParent(parent, false);
    return ref;
}

// ----- lifecycle -----

void Scene::OnComponentAdded(Component& component) {
    component.sceneSlot_ = components_.size();
    components_.push_back(&component);
    if (component.gameObject().activeInHierarchy()) Activate(component);
}

// While a build is open the component only joins the pending list; EndBuild awakens and enables
// it.
void Scene::Activate(Component& c) {
    if (buildDepth_ > 0) {
        pendingActivation_.push_back(&c);
        return;
    }
    AwakeIfNeeded(c);
    EnableIfNeeded(c);
}

// Depends on the object being active, not on the component being enabled, so a disabled component
// still gets Awake. The flag is set before the call so that a nested activation cannot run Awake
// twice.
void Scene::AwakeIfNeeded(Component& c) {
    if (c.awoken_ || c.pendingDestroy_ || !c.gameObject().activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
}

// enableNotified_ pairs the callbacks: OnEnable runs only while it is false, OnDisable only while
// it is true. A component that has not started yet is queued here, at most once at a time thanks
// to inStartQueue_.
void Scene::EnableIfNeeded(Component& c) {
    if (!c.awoken_ || c.enableNotified_ || !c.isActiveAndEnabled()) return;
    c.enableNotified_ = true;
    c.OnEnable();
    if (!c.started_ && !c.inStartQueue_) {
        c.inStartQueue_ = true;
        startQueue_.push_back(&c);
    }
}

void Scene::Deactivate(Component& c, bool endRoutines) {
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    if (endRoutines) routines_.StopAllOf(c.instanceId());
}

void Scene::OnEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabledSelf())
        EnableIfNeeded(c);
    else
        Deactivate(c, false);  // a disabled behaviour keeps its routines
}

void Scene::OnHierarchyChanged(GameObject& object) {
    Transform* parent = object.transform().parent();
    RefreshActive(object, parent ? parent->gameObject().activeInHierarchy() : true);
}

// An unchanged state ends the recursion, because the children's state depends on this one. For
// example, an object with activeSelf_ true under an inactive parent is inactive, and switching the
// parent on activates it along with those children whose own flag is set.
void Scene::RefreshActive(GameObject& object, bool parentActive) {
    const bool active = object.activeSelf_ && parentActive;
    if (active == object.activeInHierarchy_) return;
    // Stored before the callbacks, since AwakeIfNeeded reads it through activeInHierarchy().
    object.activeInHierarchy_ = active;
    // Index loops: OnEnable may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active)
            Activate(c);
        else
            Deactivate(c, true);
    }
    auto& children = object.transform().children_;
    for (std::size_t i = 0; i < children.size(); ++i) RefreshActive(children[i]->gameObject(), active);
}

void Scene::BeginBuild() { ++buildDepth_; }

// Only the outermost EndBuild activates: after two BeginBuild calls the first EndBuild lowers the
// depth to 1 and returns.
void Scene::EndBuild() {
    if (buildDepth_ == 0) {
        Log::Error("Scene::EndBuild without BeginBuild.");
        return;
    }
    if (--buildDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(pendingActivation_);
    // Two passes, so every Awake in the batch comes before the batch's OnEnable calls. Components
    // added by these callbacks are activated directly, as the depth is already 0.
    for (Component* c : batch) AwakeIfNeeded(*c);
    for (Component* c : batch) EnableIfNeeded(*c);
}

// ----- frame steps -----

void Scene::RunFixedUpdate() {
    // The count is taken up front, so components added during the pass wait for the next one.
    // Access is by index because adding one may reallocate the vector.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enableNotified_ && !c->pendingDestroy_) c->FixedUpdate();
    }
}

void Scene::RunFixedSystems(float seconds) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, seconds);
}

void Scene::RunStart() {
    const std::size_t count = startQueue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // Cleared even if Start is skipped below, so that a later OnEnable can queue the component
        // again.
        c->inStartQueue_ = false;
        if (c->started_ || !c->isActiveAndEnabled() || !c->enableNotified_) continue;  // waits for its next OnEnable
        c->started_ = true;
        c->Start();
    }
    // Removes just the entries visited. If 3 were queued and their Start calls led to 1 more, that
    // one stays for the next RunStart.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::RunUpdate() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enableNotified_ && !c->pendingDestroy_) c->Update();
    }
}

void Scene::RunDelayedCallsAndRoutines() {
    // Delayed calls come first, so a routine resumed in this step sees their effects.
    delayedCalls_.RunDue(Time::timeAsDouble());
    routines_.RunDue();
}

void Scene::RunLateUpdate() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enableNotified_ && !c->pendingDestroy_) c->LateUpdate();
    }
}

void Scene::RunEndOfFrame() {
    if (!delayedDestroys_.empty()) {
        const double now = Time::timeAsDouble();
        // Destroy only marks and queues, so this list does not change while it is walked. What
        // falls due here is freed by the loop below in the same frame.
        for (auto& d : delayedDestroys_)
            if (d.object && d.dueTime <= now) Destroy(*d.object);
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object || d.object->isDestroyed(); });
    }
    // OnDestroy may destroy more; keep going until the queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out because callbacks may queue more while the batch is walked. The Refs read as
        // null for targets that an earlier entry already took down.
        components.swap(componentDestroyQueue_);
        for (auto& c : components)
            if (c) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& o : objects)
            if (o) DestroyNow(*o);
    }
    if (needsCompaction_) Compact();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame(*this);
}

// ----- destruction -----

void Scene::Destroy(GameObject& object) {
    // Keeps an object from being queued twice. Marking takes effect at once: updates and finds
    // skip the whole subtree although its memory lives until the frame ends.
    if (object.pendingDestroy_) return;
    MarkDestroyed(object);
    destroyQueue_.push_back(Ref<GameObject>(&object));
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // The object stays unmarked and keeps running until then. A delay of 2 requested at time 10
    // falls due at the first frame end with time 12 or later.
    delayedDestroys_.push_back({Ref<GameObject>(&object), Time::timeAsDouble() + delaySeconds});
}

void Scene::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy '" + component.name() + "' instead.");
        return;
    }
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(&component));
}

void Scene::DestroyImmediate(GameObject& object) {
    MarkDestroyed(object);
    DestroyNow(object);  // frame walks skip the emptied slots; they are compacted at frame end
}

void Scene::MarkDestroyed(GameObject& object) {
    object.pendingDestroy_ = true;
    for (auto& c : object.components_) c->pendingDestroy_ = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

// Lists a parent before its children, which is the order DestroyNow runs the callbacks in.
void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

// Works in passes over the subtree: all OnDisable calls, then all OnDestroy calls, then the
// freeing. Callbacks can therefore still reach the other objects of the subtree. OnDestroy is
// skipped for a component that never had Awake.
void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
        }
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            if (c->awoken_) c->OnDestroy();
            routines_.StopAllOf(c->instanceId());
            delayedCalls_.Cancel(c->instanceId());
        }
    // Unlinked before anything is freed, so the surviving parent keeps no pointer to a dead child.
    if (Transform* parent = root.transform().parent()) parent->RemoveChild(&root.transform());
    root.transform().parent_ = nullptr;
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) ForgetComponent(*c);
        objects_[o->sceneSlot_].reset();
    }
    needsCompaction_ = true;
}

void Scene::DestroyComponentNow(Component& c) {
    GameObject& owner = c.gameObject();
    if (owner.pendingDestroy_) return;  // goes with its object
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    routines_.StopAllOf(c.instanceId());
    delayedCalls_.Cancel(c.instanceId());
    // Must come before the erase below, which frees the component that c refers to.
    ForgetComponent(c);
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
    needsCompaction_ = true;
}

// Constant time for the component list (each component knows its slot), so tearing down a
// scene of n components is linear; the start queue is searched only for a component still
// waiting in it, and never while the scene goes (no Start runs after that).
void Scene::ForgetComponent(Component& c) {
    // Nulled rather than erased, so a frame walk in progress neither skips nor repeats a
    // neighbour.
    if (c.sceneSlot_ < components_.size() && components_[c.sceneSlot_] == &c) components_[c.sceneSlot_] = nullptr;
    auto clear = [&](std::vector<Component*>& v) {
        std::replace(v.begin(), v.end(), &c, static_cast<Component*>(nullptr));
    };
    if (c.inStartQueue_ && !tearingDown_) clear(startQueue_);
    if (!pendingActivation_.empty()) clear(pendingActivation_);
}

// Keeps the order, and with it the update order. With slots A, null, C, the last moves from 2 to
// 1, so its sceneSlot_ must be rewritten or a later removal would miss it.
void Scene::Compact() {
    needsCompaction_ = false;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_ = i;
    std::erase(startQueue_, nullptr);
    std::erase(pendingActivation_, nullptr);
    std::erase_if(objects_, [](const auto& o) { return !o; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
}

// ----- finds -----

bool Scene::Visible(const Component& c, bool includeInactive) {
    if (c.pendingDestroy_) return false;
    return includeInactive || c.gameObject().activeInHierarchy();
}

// Goes through components in the order they were added and returns the first non-null pointer from
// the matcher, or null if there is none.
void* Scene::FindFirst(ComponentMatcher match, bool includeInactive) const {
    for (Component* c : components_)
        if (c && Visible(*c, includeInactive))
            if (void* found = match(c)) return found;
    return nullptr;
}

// Sees only active objects not marked for destruction; among equal names the earliest created
// wins.
GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& o : objects_)
        if (o && !o->pendingDestroy_ && o->activeInHierarchy_ && o->name_ == objectName) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && !o->pendingDestroy_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && !o->pendingDestroy_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// Inactive roots are included, unlike in the finds by name or tag.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && !o->pendingDestroy_ && !o->transform().parent()) out.push_back(o.get());
    return out;
}

// Counts roots only: with root A, its child B and root C in that order, C has index 1 and B gives
// -1.
int Scene::RootIndexOf(const GameObject& object) const {
    int index = 0;
    for (const auto& o : objects_) {
        if (!o || o->transform().parent()) continue;
        if (o.get() == &object) return index;
        ++index;
    }
    return -1;
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    for (const auto& o : objects_) n += (o && !o->pendingDestroy_) ? 1 : 0;
    return n;
}

}  // namespace engine
