#include <algorithm>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ProxyFilter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"

namespace engine {

namespace {

// Room made per registered collider: broadphase pairs (most of them trigger pairs in a crowd)
// and touching pairs. A packed crowd of 2,000 walkers holds about 10 touching pairs and up to
// about 20 broadphase pairs per collider (bounds are fattened for motion).
constexpr std::size_t kPairsPerCollider = 24;
constexpr std::size_t kMinReservedColliders = 512;
// Stand-in proxies get ids far above the broadphase's own, which count up from zero.
constexpr int kStandInIdBase = 1 << 28;

std::uint64_t KeyOf(const Collider& c) {
    const ObjectId id = c.instanceId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// Bullet sizes its pair array and pair hash only as pairs arrive, one doubling at a time, and
// its hash cannot be sized directly: stand-in pairs are added until the array has the room and
// then taken out again. The array and the hash keep their size.
void GrowPairCache(btHashedOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    btBroadphasePairArray& array = cache.getOverlappingPairArray();
    if (array.capacity() >= pairs) return;
    const int extra = pairs - array.size();
    std::vector<btBroadphaseProxy> standIns(static_cast<std::size_t>(extra) + 1);
    for (std::size_t i = 0; i < standIns.size(); ++i) {
        standIns[i].m_uniqueId = kStandInIdBase + static_cast<int>(i);
        standIns[i].m_collisionFilterGroup = 0;
        standIns[i].m_collisionFilterMask = proxy_filter::kDynamic;  // what the pair filter lets through
    }
    for (std::size_t i = 1; i < standIns.size(); ++i) cache.addOverlappingPair(&standIns[0], &standIns[i]);
    for (std::size_t i = standIns.size() - 1; i >= 1; --i)
        cache.removeOverlappingPair(&standIns[0], &standIns[i], &dispatcher);
}

// Calls `part(collider, shape, worldPose)` for a standalone collider, or for each solid part of a
// rigidbody's compound.
template <class Part>
void ForEachPart(const btCollisionObject& object, Part&& part) {
    if (object.getUserIndex() != 1) {
        part(static_cast<Collider*>(object.getUserPointer()), *object.getCollisionShape(), object.getWorldTransform());
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& shape = *compound.getChildShape(i);
        part(static_cast<Collider*>(shape.getUserPointer()), shape,
             object.getWorldTransform() * compound.getChildTransform(i));
    }
}

}  // namespace

Collider* PhysicsWorld::ColliderOfShape(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() != 1) return static_cast<Collider*>(object.getUserPointer());
    const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
    const btCompoundShape& compound = *body->compound_;
    if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound.getChildShape(childIndex)->getUserPointer());
}

void PhysicsWorld::ReserveFor(std::size_t colliders) {
    colliders = std::max(colliders, kMinReservedColliders);
    reservedColliders_ = colliders;
    colliders_.reserve(colliders);
    bodies_.reserve(colliders);
    slots_.reserve(colliders);
    freeSlots_.reserve(colliders);
    movedSlots_.reserve(colliders);
    const std::size_t pairs = colliders * kPairsPerCollider;
    touching_.Reserve(pairs);
    events_.reserve(colliders);
    // A walk holds at most one pending node per level of a tree, and a tree of n proxies (each
    // collider, or a body's compound; either kind is at most `colliders`) is at most n deep.
    walkStack_.reserve(2 * colliders + 2);
    GrowPairCache(*pairCache_, *dispatcher_, static_cast<int>(pairs));
}

// Every broadphase pair that involves a trigger and a side that shifted since the last step is
// tested for overlap; the pairs that touch are marked in the set, new ones fire enter, and the
// ones with a shifted side left unmarked have ended and fire exit. A pair on which neither side
// shifted has the same answer as last step: its shapes are where they were, and Bullet changes a
// pair only when one of its proxies' bounds changes, which shifts that side. (In a crowd that
// has come to a stop, most pairs are such.) Events go out in the order of the pairs' instance
// ids, whatever order Bullet keeps its pairs in.
void PhysicsWorld::UpdateTriggerPairs() {
    ++step_;
    events_.clear();
    const btBroadphasePairArray& pairs = pairCache_->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        const int what = pair.m_pProxy0->m_collisionFilterMask | pair.m_pProxy1->m_collisionFilterMask;
        if (!(what & proxy_filter::kTrigger)) continue;
        TestTriggerPair(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                        *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    }
    touching_.RemoveUnmarked(
        step_, [this](const TriggerPairSet::Pair& p) { return !Shifted(*p.a) && !Shifted(*p.b); },
        [this](const TriggerPairSet::Pair& p) {
            events_.push_back({p.keyA, p.keyB, Ref<Collider>(p.a), Ref<Collider>(p.b), false});
        });
    std::sort(events_.begin(), events_.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    });
}

// One side is a trigger (a standalone object); the other is a standalone collider or a body's
// compound of solid parts, each part its own pair.
void PhysicsWorld::TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
    if (!Shifted(a) && !Shifted(b)) return;
    ForEachPart(a, [&](Collider* ca, const btCollisionShape& shapeA, const btTransform& poseA) {
        ForEachPart(b, [&](Collider* cb, const btCollisionShape& shapeB, const btTransform& poseB) {
            if (ca && cb && ca != cb && ShapesOverlap(shapeA, poseA, shapeB, poseB)) MarkTouching(*ca, *cb);
        });
    });
}

// Stamped for the next trigger step: UpdateTriggerPairs counts up before it looks.
void PhysicsWorld::MarkShifted(Collider& c) { c.shiftedForStep_ = step_ + 1; }
void PhysicsWorld::MarkShifted(Rigidbody& b) { b.shiftedForStep_ = step_ + 1; }

bool PhysicsWorld::Shifted(const btCollisionObject& object) const {
    if (object.getUserIndex() == 1) return static_cast<const Rigidbody*>(object.getUserPointer())->shiftedForStep_ == step_;
    return static_cast<const Collider*>(object.getUserPointer())->shiftedForStep_ == step_;
}

// A solid part shifts with its body.
bool PhysicsWorld::Shifted(const Collider& c) const {
    if (c.shiftedForStep_ == step_) return true;
    return c.placement_ == Collider::Placement::InCompound && c.attached_->shiftedForStep_ == step_;
}

void PhysicsWorld::MarkTouching(Collider& a, Collider& b) {
    std::uint64_t ka = KeyOf(a);
    std::uint64_t kb = KeyOf(b);
    Collider* first = &a;
    Collider* second = &b;
    if (kb < ka) {
        std::swap(ka, kb);
        std::swap(first, second);
    }
    if (touching_.Mark(ka, kb, first, second, step_))
        events_.push_back({ka, kb, Ref<Collider>(first), Ref<Collider>(second), true});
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

void PhysicsWorld::ForgetPairsOf(const Collider& c) { touching_.RemoveAllOf(&c); }

}  // namespace engine
