#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
std::uint64_t KeyOf(const Collider& c) {
    const ObjectId id = c.instanceId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}
}  // namespace

Collider* PhysicsWorld::ColliderOfShape(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() != 1) return static_cast<Collider*>(object.getUserPointer());
    const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
    const btCompoundShape& compound = *body->compound_;
    if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound.getChildShape(childIndex)->getUserPointer());
}

// Every contact point of a manifold that involves a trigger and actually penetrates marks the
// two colliders as overlapping during this step.
void PhysicsWorld::CollectTriggerPairs() {
    current_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *m.getBody0();
        const btCollisionObject& b = *m.getBody1();
        if (!((a.getCollisionFlags() | b.getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& point = m.getContactPoint(p);
            if (point.getDistance() > 0) continue;
            Collider* ca = ColliderOfShape(a, point.m_index0);
            Collider* cb = ColliderOfShape(b, point.m_index1);
            if (ca && cb && ca != cb && (ca->isTrigger() || cb->isTrigger())) AddTriggerPair(ca, cb);
        }
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void PhysicsWorld::AddTriggerPair(Collider* a, Collider* b) {
    std::uint64_t ka = KeyOf(*a);
    std::uint64_t kb = KeyOf(*b);
    if (kb < ka) {
        std::swap(ka, kb);
        std::swap(a, b);
    }
    current_.push_back({ka, kb, a, b});
}

// Both lists are sorted: one merge finds the pairs that began and the pairs that ended.
void PhysicsWorld::DiffTriggerPairs() {
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
            events_.push_back({Ref<Collider>(pairs_[i].a), Ref<Collider>(pairs_[i].b), false});
            ++i;
        } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
            events_.push_back({Ref<Collider>(current_[j].a), Ref<Collider>(current_[j].b), true});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    pairs_.swap(current_);
}

void PhysicsWorld::DispatchTriggerEvents() {
    // Callbacks may disable, deactivate or destroy colliders: every delivery re-checks that both
    // sides are still in this world.
    auto live = [this](const TriggerEvent& e) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        return a && b && a->world_ == this && b->world_ == this;
    };
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const TriggerEvent e = events_[i];
        if (!live(e)) continue;
        DispatchTo(*e.a, *e.b, e.enter);
        if (!live(e)) continue;
        DispatchTo(*e.b, *e.a, e.enter);
    }
    events_.clear();
}

// To every component of the collider's object, and of its rigidbody's object when that is
// another one. Disabled behaviours hear it too, so that a contact can switch them on.
void PhysicsWorld::DispatchTo(Collider& self, Collider& other, bool enter) {
    GameObject& object = self.gameObject();
    CallAll(object, other, enter);
    Rigidbody* body = self.attached_;
    if (body && self.world_ == this && other.world_ == this && &body->gameObject() != &object)
        CallAll(body->gameObject(), other, enter);
}

void PhysicsWorld::CallAll(GameObject& object, Collider& other, bool enter) {
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        if (!object.activeInHierarchy() || other.world_ != this) return;
        Component& c = *object.components()[i];
        if (c.isDestroyed()) continue;
        if (enter)
            c.OnTriggerEnter(other);
        else
            c.OnTriggerExit(other);
    }
}

void PhysicsWorld::ForgetPairsOf(const Collider& c) {
    std::erase_if(pairs_, [&](const TriggerPair& p) { return p.a == &c || p.b == &c; });
}

}  // namespace engine
