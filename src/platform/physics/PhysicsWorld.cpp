#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ProxyFilter.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// The rigidbody a broadphase object moves with: its own for a compound, the attached one for a
// standalone collider.
const Rigidbody* BodyOf(const btCollisionObject& o) {
    if (o.getUserIndex() == 1) return static_cast<const Rigidbody*>(o.getUserPointer());
    const auto* c = static_cast<const Collider*>(o.getUserPointer());
    return c ? c->attachedRigidbody() : nullptr;
}

// Trigger pairs make no contacts: the world tests them itself after the step.
void SolidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if ((pair.m_pProxy0->m_collisionFilterMask | pair.m_pProxy1->m_collisionFilterMask) & proxy_filter::kTrigger)
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// What a rigidbody's compound is, for the pair filter (ProxyFilter.h).
int BodyFilter(const Rigidbody& b) { return proxy_filter::kBody | (b.isKinematic() ? 0 : proxy_filter::kDynamic); }

int DepthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

bool IsAtOrBelow(const Transform& t, const Transform& ancestor) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

}  // namespace

// Decides which broadphase pairs Bullet tracks: solid pairs where something can move, and
// trigger pairs where at least one side rides on a rigidbody. Static-to-static and kinematic-to-
// static solid pairs never make contacts, and a body's own parts never meet. Reads the proxies'
// filter fields (ProxyFilter.h); only a pair with a body on both sides looks further.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        using namespace proxy_filter;
        const int a = p0->m_collisionFilterMask;
        const int b = p1->m_collisionFilterMask;
        const bool bodyA = (a & (kBody | kOnBody)) != 0;
        const bool bodyB = (b & (kBody | kOnBody)) != 0;
        if (bodyA && bodyB) {
            const auto* oa = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* ob = static_cast<const btCollisionObject*>(p1->m_clientObject);
            if (oa && ob && BodyOf(*oa) == BodyOf(*ob)) return false;
        }
        if ((a | b) & kTrigger) return bodyA || bodyB;
        return ((a | b) & kDynamic) != 0;
    }
};

// Bullet's step recomputes the bounds of every awake object; here the sync has already written
// those of everything the game moves, so the step does it only for what the step itself moves:
// dynamic bodies, whose bounds also cover the motion Bullet predicts for them.
class PhysicsWorld::StepWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isKinematicObject() || !body->isActive()) continue;
            if (!body->getBroadphaseHandle()) continue;  // a body without parts has no bounds
            updateSingleAabb(body);
            auto& moved = *static_cast<Rigidbody*>(body->getUserPointer());
            moved.world_->MarkShifted(moved);
        }
    }

    // Bullet derives a kinematic body's velocities from where its last step left it and where it
    // is now, at a cost (a rotation's angle and axis) paid for every kinematic body every step.
    // A body that stands still gives the same inputs, and so the same velocities, step after
    // step: those it holds already. A crowd that has come to a stop is mostly such bodies.
    void saveKinematicState(btScalar seconds) override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
            auto& owner = *static_cast<Rigidbody*>(body->getUserPointer());
            const bool still = body->getWorldTransform() == body->getInterpolationWorldTransform();
            if (still && owner.stillStepSeconds_ == seconds && seconds != 0) continue;
            body->saveKinematicState(seconds);
            owner.stillStepSeconds_ = still ? seconds : 0;
        }
    }
};

namespace {
std::unique_ptr<btDefaultCollisionConfiguration> NewConfiguration() {
    BulletMemory::Install();  // before Bullet's first block
    return std::make_unique<btDefaultCollisionConfiguration>();
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(NewConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairCache_(std::make_unique<btHashedOverlappingPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())) {
    world_->setGravity(ToBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    dispatcher_->setNearCallback(SolidPairsOnly);
    // Stretch each moving proxy's bounds by half its size in the direction it moves, so that a
    // walker leaves its bounds (and the broadphase searches its pairs) every dozen frames or so
    // instead of every third. Larger values cost more in extra pairs than they save.
    static_cast<btDbvtBroadphase&>(*broadphase_).m_prediction = 0.5f;
    pendingColliders_.reserve(64);
    pendingBodies_.reserve(32);
    ReserveFor(512);  // a busy level; more colliders make more room as they register
}

PhysicsWorld::~PhysicsWorld() {
    // The scene unregisters everything before its systems go; this covers a world dropped early.
    while (!colliders_.empty()) Unregister(*colliders_.back());
    while (!bodies_.empty()) Unregister(*bodies_.back());
}

void PhysicsWorld::SetGravity(glm::vec3 metresPerSecondSquared) {
    gravity_ = metresPerSecondSquared;
    world_->setGravity(ToBt(gravity_));
    for (Rigidbody* b : bodies_) {
        b->ApplyGravity();
        if (b->useGravity_) b->body_->activate(true);
    }
}

// ----- registration -----

void PhysicsWorld::Register(Collider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->Unregister(c);
    c.world_ = this;
    if (colliders_.size() + 1 > reservedColliders_) ReserveFor(2 * reservedColliders_);
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    AddToSlot(c);
    QueuePending(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    Detach(c);
    ForgetPairsOf(c);
    RemoveFromSlot(c);
    const std::size_t index = c.worldIndex_;
    colliders_[index] = colliders_.back();
    colliders_[index]->worldIndex_ = index;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.placement_ = Collider::Placement::None;
    c.poseValid_ = false;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.world_ == this) return;
    if (b.world_) b.world_->Unregister(b);
    b.world_ = this;
    if (bodies_.size() + 1 > reservedColliders_) ReserveFor(2 * reservedColliders_);
    b.watchSlot_ = Watch(b.transform());
    slots_[b.watchSlot_].body = &b;
    b.registration_ = nextRegistration_++;
    bodies_.push_back(&b);
    bodiesUnsorted_ = true;
    b.pending_ = true;
    pendingBodies_.push_back(&b);
    pendingWork_ = true;
    b.ApplyGravity();
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b.world_ != this) return;
    if (b.pending_) std::erase(pendingBodies_, &b);
    b.pending_ = false;
    RemoveBodyFromBullet(b);
    // What rode on this body is placed anew: static now, or on a body further up.
    while (!b.solids_.empty()) {
        Collider& c = *b.solids_.back();
        Detach(c);
        QueuePending(c);
    }
    while (!b.triggers_.empty()) {
        Collider& c = *b.triggers_.back();
        Detach(c);
        QueuePending(c);
    }
    std::erase(bodies_, &b);
    slots_[b.watchSlot_].body = nullptr;
    Unwatch(b.watchSlot_);
    b.world_ = nullptr;
    b.poseValid_ = false;
    b.ApplyGravity();
}

void PhysicsWorld::Replace(Collider& c) {
    if (c.world_ != this) return;
    Detach(c);
    QueuePending(c);
}

void PhysicsWorld::Replace(Rigidbody& b) {
    if (b.world_ != this || b.pending_) return;
    RemoveBodyFromBullet(b);
    b.pending_ = true;
    pendingBodies_.push_back(&b);
    pendingWork_ = true;
}

void PhysicsWorld::Touch(Collider& c) {
    if (c.world_ != this) return;
    ListMoved(c.watchSlot_);
}

void PhysicsWorld::QueuePending(Collider& c) {
    c.placement_ = Collider::Placement::Pending;
    pendingColliders_.push_back(&c);
    pendingWork_ = true;
}

void PhysicsWorld::Detach(Collider& c) {
    using P = Collider::Placement;
    MarkShifted(c);
    switch (c.placement_) {
        case P::Pending: std::erase(pendingColliders_, &c); break;
        case P::Standalone:
            RemoveStandalone(c);
            if (c.attached_) std::erase(c.attached_->triggers_, &c);
            break;
        case P::InCompound: {
            Rigidbody& b = *c.attached_;
            std::erase(b.solids_, &c);
            b.compound_->removeChildShape(c.shape_.get());  // now: the shape may be freed next
            MarkShifted(b);
            b.compoundDirty_ = true;
            pendingWork_ = true;
            RefreshBodyBounds(b);
            break;
        }
        case P::None: break;
    }
    c.attached_ = nullptr;
    c.placement_ = P::None;
}

void PhysicsWorld::ProcessPending() {
    if (!pendingWork_) return;
    pendingWork_ = false;
    if (bodiesUnsorted_) SortBodiesByDepth();
    // Bodies first, so that the colliders below them can attach.
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody& b = *pendingBodies_[i];
        b.pending_ = false;
        AddBodyToBullet(b);
        ReattachUnder(b);
    }
    pendingBodies_.clear();
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i) PlaceCollider(*pendingColliders_[i]);
    pendingColliders_.clear();
    for (Rigidbody* b : bodies_) {
        if (!b->compoundDirty_) continue;
        b->compoundDirty_ = false;
        b->compound_->recalculateLocalAabb();
        b->ApplyMassProperties();
        RefreshBodyBounds(*b);
    }
}

// A body without solid parts (an enemy is a kinematic body with a trigger) has nothing to meet,
// so it keeps no broadphase proxy: Bullet steps it all the same, and every path that reads a
// body's proxy is taken only for a body with parts (the bounds updates here and in the sync and
// the step, and continuous collision, which no body uses). Its first part makes the proxy anew,
// which looks for its pairs at once. (Parked far away instead, all at one point, a crowd's worth
// of proxies would make the resting tree a long chain that Bullet's rebalancing walks every step.)
void PhysicsWorld::RefreshBodyBounds(Rigidbody& b) {
    if (!b.inBullet_) return;
    MarkShifted(b);
    btRigidBody& body = *b.body_;
    if (b.solids_.empty()) {
        if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
            broadphase_->destroyProxy(proxy, dispatcher_.get());  // its pairs go with it
            body.setBroadphaseHandle(nullptr);
        }
        return;
    }
    if (!body.getBroadphaseHandle()) {
        btVector3 min, max;
        body.getCollisionShape()->getAabb(body.getWorldTransform(), min, max);
        using namespace proxy_filter;
        body.setBroadphaseHandle(broadphase_->createProxy(min, max, COMPOUND_SHAPE_PROXYTYPE, &body, kEveryLayer,
                                                          BodyFilter(b), dispatcher_.get()));
    }
    world_->updateSingleAabb(&body);
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (body && body->world_ == this && !body->pending_) return body;
    }
    return nullptr;
}

void PhysicsWorld::ReattachUnder(Rigidbody& body) {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (c.placement_ == Collider::Placement::Pending) continue;
        if (!IsAtOrBelow(c.transform(), body.transform())) continue;
        if (FindBodyFor(c) == c.attached_) continue;
        Detach(c);
        QueuePending(c);
    }
}

void PhysicsWorld::PlaceCollider(Collider& c) {
    if (!c.shape_) c.MakeShapeNow();
    const PhysicsPose pose = PhysicsPose::Of(c.transform());
    ApplyDimensions(c, pose.scale);
    c.cachedPose_ = pose;
    c.poseValid_ = true;
    MarkShifted(c);
    Rigidbody* body = FindBodyFor(c);
    c.attached_ = body;
    if (body && !c.isTrigger_) {
        const PhysicsPose bodyPose = PhysicsPose::Of(body->transform());
        const glm::quat inverse = glm::conjugate(bodyPose.rotation);
        c.relativePosition_ = inverse * (pose.position + pose.rotation * (pose.scale * c.center_) - bodyPose.position);
        c.relativeRotation_ = inverse * pose.rotation;
        body->compound_->addChildShape(ToBt(c.relativePosition_, c.relativeRotation_), c.shape_.get());
        body->solids_.push_back(&c);
        body->compoundDirty_ = true;
        MarkShifted(*body);
        c.placement_ = Collider::Placement::InCompound;
        return;
    }
    if (body) body->triggers_.push_back(&c);
    AddStandalone(c);
    c.placement_ = Collider::Placement::Standalone;
}

void PhysicsWorld::AddStandalone(Collider& c) {
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    int flags = c.attached_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Triggers sleep as far as Bullet knows: the world syncs their bounds when they move and
    // tests their pairs itself, so the step need not revisit them. (Standalone solids are static.)
    o.forceActivationState(c.isTrigger_ ? ISLAND_SLEEPING : ACTIVE_TAG);
    const PhysicsPose& p = c.cachedPose_;
    o.setWorldTransform(ToBt(p.position + p.rotation * (p.scale * c.center_), p.rotation));
    using namespace proxy_filter;
    const int what = (c.isTrigger_ ? kTrigger : 0) | (c.attached_ ? kOnBody : 0);
    world_->addCollisionObject(&o, GroupOfLayer(c.gameObject().layer()), what);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    if (c.object_->getBroadphaseHandle()) world_->removeCollisionObject(c.object_.get());
}

void PhysicsWorld::AddBodyToBullet(Rigidbody& b) {
    if (b.inBullet_) return;
    const PhysicsPose pose = PhysicsPose::Of(b.transform());
    const btTransform t = ToBt(pose.position, pose.rotation);
    b.body_->setWorldTransform(t);
    b.body_->setInterpolationWorldTransform(t);
    b.stillStepSeconds_ = 0;
    b.cachedPose_ = pose;
    b.poseValid_ = true;
    MarkShifted(b);
    using namespace proxy_filter;
    world_->addRigidBody(b.body_.get(), kEveryLayer, BodyFilter(b));
    b.inBullet_ = true;
    b.ApplyMassProperties();  // activation state and gravity, which adding may have touched
    RefreshBodyBounds(b);     // a body without parts gives its proxy up again
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody& b) {
    if (!b.inBullet_) return;
    world_->removeRigidBody(b.body_.get());
    b.inBullet_ = false;
    MarkShifted(b);
}

void PhysicsWorld::SortBodiesByDepth() {
    bodiesUnsorted_ = false;
    // Ties go to the earlier registration. The order of Bullet's updates shapes its broadphase
    // trees, so the order of its pairs and of the contact solve; std::sort alone leaves equal
    // depths in an order of its library's choosing (the browser's standard library chose another
    // than the native one, and the same seed played differently there).
    std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) {
        const int depthA = DepthOf(a->transform()), depthB = DepthOf(b->transform());
        return depthA != depthB ? depthA < depthB : a->registration_ < b->registration_;
    });
}

// ----- the step -----

void PhysicsWorld::FixedStep(Scene& /*scene*/, float seconds) {
    if (!(seconds > 0)) return;
    ApplyPendingMoves();
    SyncTransforms();
    world_->stepSimulation(seconds, 0, seconds);  // exactly one internal step of `seconds`
    WriteBackBodies();
    // Triggers riding on dynamic bodies follow the poses just written back, so that the trigger
    // test sees every shape where the step left it.
    SyncTransforms();
    UpdateTriggerPairs();
    DispatchTriggerEvents();
}

}  // namespace engine
