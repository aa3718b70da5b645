#include "platform/physics/SceneWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace ct {

namespace {

// Colliders closer than this count as touching (a resting car hovers around
// zero separation, so a strict "overlapping" test would flicker).
constexpr float kContactOffset = 0.01f;
// Bodies pushed together settle to exactly touching, where Bullet can drop
// the contact for a step; a pair still within the contact threshold counts
// as touching for this many steps without points.
constexpr int kGraceSteps = 3;
// Static geometry is re-checked for moves a slice per step; anything seen
// moving is then watched every step for a while.
constexpr size_t kPollBudget = 32;
constexpr uint64_t kHotSteps = 100;

constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kAll = btBroadphaseProxy::AllFilter;
// Static things never pair with each other, so a city of boxes costs
// nothing until something moves among it.
constexpr int kStaticMask = kAll ^ kStaticGroup;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

constexpr float kMinDimension = 0.001f;

struct CapsuleSize {
    float radius;
    float cylinder;  // straight part between the caps
};

CapsuleSize ScaledCapsule(const ColliderShape& s, Vec3 scale) {
    Vec3 a = Abs(scale);
    float axis = s.direction == 0 ? a.x : s.direction == 2 ? a.z : a.y;
    float across = s.direction == 0 ? std::max(a.y, a.z) : s.direction == 2 ? std::max(a.x, a.y) : std::max(a.x, a.z);
    float r = std::max(kMinDimension, s.radius * across);
    float h = std::max(2 * r, s.height * axis);
    return {r, h - 2 * r};
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vec3 scale) {
    Vec3 a = Abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(kMinDimension, s.radius * MaxOf(a)));
        case ColliderShape::Kind::Capsule: {
            CapsuleSize c = ScaledCapsule(s, scale);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(c.radius, c.cylinder);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(c.radius, c.cylinder);
            return std::make_unique<btCapsuleShape>(c.radius, c.cylinder);
        }
        case ColliderShape::Kind::Box:
        default: {
            Vec3 half = Mul(Abs(s.size), a) * 0.5f;
            half = {std::max(half.x, kMinDimension), std::max(half.y, kMinDimension), std::max(half.z, kMinDimension)};
            auto box = std::make_unique<btBoxShape>(BulletMath::ToBt(half));
            // Thin boxes (signs, kerbs) need a thinner margin than the default.
            float smallest = std::min(half.x, std::min(half.y, half.z));
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            return box;
        }
    }
}

float Volume(const ColliderShape& s, Vec3 scale) {
    Vec3 a = Abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere: {
            float r = s.radius * MaxOf(a);
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case ColliderShape::Kind::Capsule: {
            CapsuleSize c = ScaledCapsule(s, scale);
            return kPi * c.radius * c.radius * (c.cylinder + 4.0f / 3.0f * c.radius);
        }
        case ColliderShape::Kind::Box:
        default: {
            Vec3 d = Mul(Abs(s.size), a);
            return d.x * d.y * d.z;
        }
    }
}

// Keeps a body's own parts (its compound and the triggers riding on it)
// from meeting each other, and solids that nothing can push (static and
// kinematic, in any mix) from being paired at all: such a pair has no
// response and reports no contact, only trigger volumes see it.
class OwnerFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && a->hasContactResponse() &&
            b->hasContactResponse())
            return false;
        auto* oa = static_cast<const BodyOwner*>(a->getUserPointer());
        auto* ob = static_cast<const BodyOwner*>(b->getUserPointer());
        return !(oa && ob && oa->rigid && oa->rigid == ob->rigid);
    }
};

// Closest hit that can skip one object and trigger volumes, and remembers
// which child of a compound it hit.
class ClosestHit : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestHit(const btVector3& from, const btVector3& to, bool triggers, const btCollisionObject* skip, bool skipGone)
        : ClosestRayResultCallback(from, to), triggers_(triggers), skip_(skip), skipGone_(skipGone) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == skip_) return false;
        if (!triggers_ && !obj->hasContactResponse()) return false;
        if (skipGone_) {
            auto* owner = static_cast<const BodyOwner*>(obj->getUserPointer());
            if (owner && owner->collider && owner->collider->collider &&
                SceneWorld::Gone(owner->collider->collider->gameObject()))
                return false;
            if (owner && owner->rigid && owner->rigid->rb && SceneWorld::Gone(owner->rigid->rb->gameObject()))
                return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int childIndex = -1;

private:
    bool triggers_;
    const btCollisionObject* skip_;
    bool skipGone_;
};

uint64_t ChainVersionOf(const GameObject& go, const GameObject* stopAt = nullptr) {
    uint64_t v = 0;
    for (const GameObject* o = &go; o && o != stopAt; o = o->parent()) v += o->transform().version();
    return v;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// A drag rate per second as the fraction of speed Bullet takes off per second.
float Damping(float drag) { return Clamp01(1.0f - std::exp(-std::max(0.0f, drag))); }

}  // namespace

struct SceneWorld::Contact {
    Vec3 point;
    Vec3 normal;  // from b towards a
    float separation;
};

struct SceneWorld::Pair {
    uint64_t key;
    ColliderRecord* a;  // the lower id
    ColliderRecord* b;
    std::vector<Contact> contacts;
    int grace = 0;  // steps in a row without contact points
};

struct SceneWorld::Event {
    enum Kind { Exit, Enter, Stay } kind;
    Ref<Collider> a, b;
    uint32_t aId, bId;
    std::vector<Contact> contacts;
    Vec3 velocityA, velocityB;
};

// ---- lifetime ------------------------------------------------------------

SceneWorld::SceneWorld(Scene& scene, Vec3 gravity) : scene_(scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    auto dbvt = std::make_unique<btDbvtBroadphase>();
    // Moving boxes are fattened ahead in their direction of travel, so a
    // walker is not taken out of the tree and put back every step.
    dbvt->setVelocityPrediction(1.0f);
    broadphase_ = std::move(dbvt);
    filter_ = std::make_unique<OwnerFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(BulletMath::ToBt(gravity));
    // Sleeping and static objects keep their boxes; we refresh what we move.
    world_->setForceUpdateAllAabbs(false);
}

SceneWorld::~SceneWorld() {
    for (auto& [id, r] : rigids_) {
        RemoveBody(*r);
        auto actions = std::move(r->actions);
        r->actions.clear();
        for (auto& a : actions)
            if (a.detached) a.detached();
        if (r->rb) r->rb->record_ = nullptr;
    }
    for (auto& [id, c] : colliders_) {
        if (c->object) world_->removeCollisionObject(c->object.get());
        if (c->collider) c->collider->record_ = nullptr;
    }
    colliders_.clear();
    rigids_.clear();
}

void SceneWorld::ForEachComponent(const std::function<void(Component&)>& fn) const {
    for (auto& [id, r] : rigids_)
        if (r->rb) fn(*r->rb);
    for (auto& [id, c] : colliders_)
        if (c->collider) fn(*c->collider);
}

void SceneWorld::SetGravity(Vec3 g) {
    world_->setGravity(BulletMath::ToBt(g));
    for (auto& [id, r] : rigids_)
        if (r->body && r->useGravity) r->body->setGravity(BulletMath::ToBt(g));
}

// ---- helpers ---------------------------------------------------------------

bool SceneWorld::Gone(const GameObject& go) {
    if (!go.activeInHierarchy()) return true;
    for (const GameObject* o = &go; o; o = o->parent())
        if (o->destroying()) return true;
    return false;
}

btTransform SceneWorld::ObjectFrame(const GameObject& go) {
    return BulletMath::Pose(go.transform().position(), go.transform().rotation());
}

btTransform SceneWorld::ColliderFrame(const Collider& c) {
    const Transform& t = c.transform();
    Quat q = t.rotation();
    Vec3 p = t.position() + q * Mul(t.lossyScale(), c.shape().center);
    return BulletMath::Pose(p, q);
}

RigidRecord* SceneWorld::FindOwner(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        for (auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->record_ && rb->record_->world == this) return rb->record_;
        }
    }
    return nullptr;
}

uint64_t SceneWorld::ChainVersion(const ColliderRecord& c) const {
    const GameObject& go = c.collider->gameObject();
    if (c.owner && c.owner->rb) return ChainVersionOf(go, &c.owner->rb->gameObject());
    return ChainVersionOf(go);
}

int SceneWorld::GroupOf(const RigidRecord* r) const {
    if (!r) return kStaticGroup;
    return r->kinematic ? kKinematicGroup : kDynamicGroup;
}

ColliderRecord* SceneWorld::Side(const BodyOwner& owner, int childIndex) const {
    if (owner.collider) return owner.collider;
    if (!owner.rigid) return nullptr;
    const auto& v = owner.rigid->childOf;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < v.size()) return v[childIndex];
    return v.size() == 1 ? v[0] : nullptr;
}

int SceneWorld::staticCount() const {
    int n = 0;
    for (auto& [id, c] : colliders_)
        if (c->built && !c->owner && !c->trigger) ++n;
    return n;
}

int SceneWorld::touchingPairs() const { return static_cast<int>(previous_.size()); }

int SceneWorld::triggerCount() const {
    int n = 0;
    for (auto& [id, c] : colliders_)
        if (c->built && c->trigger) ++n;
    return n;
}

// ---- registration ------------------------------------------------------------

void SceneWorld::AddRigidbody(Rigidbody& rb) {
    if (rb.record_) return;
    auto r = std::make_unique<RigidRecord>();
    r->id = nextId_++;
    r->world = this;
    r->rb = &rb;
    r->tag.rigid = r.get();
    rb.record_ = r.get();
    pendingRigids_.push_back(r->id);
    rigids_.emplace(r->id, std::move(r));
}

void SceneWorld::RemoveRigidbody(Rigidbody& rb) {
    if (rb.record_ && rb.record_->world == this) DropRigid(*rb.record_, true);
}

void SceneWorld::AddCollider(Collider& c) {
    if (c.record_) return;
    auto r = std::make_unique<ColliderRecord>();
    r->id = nextId_++;
    r->world = this;
    r->collider = &c;
    c.record_ = r.get();
    MarkDirty(*r);
    colliders_.emplace(r->id, std::move(r));
}

void SceneWorld::RemoveCollider(Collider& c) {
    if (c.record_ && c.record_->world == this) DropCollider(*c.record_, true);
}

void SceneWorld::DropCollider(ColliderRecord& c, bool clearComponent) {
    const uint32_t id = c.id;
    Detach(c);
    Purge(id);
    dirtyColliders_.erase(id);
    hot_.erase(id);
    if (clearComponent && c.collider) c.collider->record_ = nullptr;
    colliders_.erase(id);
}

void SceneWorld::DropRigid(RigidRecord& r, bool clearComponent) {
    const uint32_t id = r.id;
    RemoveBody(r);
    auto actions = std::move(r.actions);
    r.actions.clear();
    for (auto& a : actions)
        if (a.detached) a.detached();
    // Its colliders go back to being static, or join a body further up.
    for (ColliderRecord* c : r.solids) {
        c->owner = nullptr;
        c->built = false;
        MarkDirty(*c);
    }
    for (ColliderRecord* t : r.triggers) {
        if (t->object) world_->removeCollisionObject(t->object.get());
        t->object.reset();
        t->shape.reset();
        t->owner = nullptr;
        t->built = false;
        MarkDirty(*t);
    }
    dirtyRigids_.erase(id);
    if (clearComponent && r.rb) r.rb->record_ = nullptr;
    rigids_.erase(id);
}

void SceneWorld::Purge(uint32_t colliderId) {
    std::erase_if(previous_, [colliderId](const Pair& p) { return p.a->id == colliderId || p.b->id == colliderId; });
}

const btCollisionObject* SceneWorld::BulletObject(const ColliderRecord& c) {
    if (c.object) return c.object.get();
    return c.owner && c.owner->body ? c.owner->body.get() : nullptr;
}

bool SceneWorld::StillClose(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!a || !b || !a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return false;
    // Boxes in the broadphase are grown by the contact threshold (2 cm).
    auto* pa = const_cast<btCollisionObject*>(a)->getBroadphaseHandle();
    auto* pb = const_cast<btCollisionObject*>(b)->getBroadphaseHandle();
    return broadphase_->getOverlappingPairCache()->findPair(pa, pb) != nullptr;
}

// ---- building ------------------------------------------------------------------

void SceneWorld::Detach(ColliderRecord& c) {
    if (!c.built) return;
    if (c.object) {
        world_->removeCollisionObject(c.object.get());
        if (!c.owner && !c.trigger) MarkStaticChanged();
        c.object.reset();
    }
    if (RigidRecord* o = c.owner) {
        auto& list = c.trigger ? o->triggers : o->solids;
        std::erase(list, &c);
        for (auto& p : o->childOf)
            if (p == &c) p = nullptr;
        if (!c.trigger) dirtyRigids_.insert(o->id);
    }
    c.owner = nullptr;
    c.built = false;
    c.shape.reset();
}

void SceneWorld::AttachOwn(ColliderRecord& c) {
    btTransform frame = ColliderFrame(*c.collider);
    c.tag.rigid = c.owner;
    c.tag.collider = &c;
    if (c.trigger) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(c.shape.get());
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        obj->setCollisionFlags(flags);
        obj->setWorldTransform(frame);
        obj->setInterpolationWorldTransform(frame);
        obj->setUserPointer(&c.tag);
        if (c.owner) {
            obj->setActivationState(DISABLE_DEACTIVATION);
            world_->addCollisionObject(obj.get(), GroupOf(c.owner), kAll);
            c.owner->triggers.push_back(&c);
            dirtyRigids_.insert(c.owner->id);  // places it in the body's frame
        } else {
            obj->setActivationState(ISLAND_SLEEPING);
            world_->addCollisionObject(obj.get(), kStaticGroup, kStaticMask);
        }
        c.object = std::move(obj);
        return;
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(frame);
    body->setInterpolationWorldTransform(frame);
    body->setUserPointer(&c.tag);
    world_->addRigidBody(body.get(), kStaticGroup, kStaticMask);
    c.object = std::move(body);
    MarkStaticChanged();
}

void SceneWorld::Resolve(ColliderRecord& c) {
    Collider& col = *c.collider;
    if (Gone(col.gameObject())) {
        Detach(c);
        Purge(c.id);
        return;
    }
    RigidRecord* owner = FindOwner(col);
    const bool trigger = col.isTrigger;
    const ColliderShape wanted = col.shape();
    const Vec3 scale = col.transform().lossyScale();
    // A plain move of a collider that is its own object: no rebuild.
    if (c.built && c.owner == owner && c.trigger == trigger && wanted == c.appliedShape && scale == c.appliedScale) {
        c.chainVersion = ChainVersion(c);
        if (owner) {
            dirtyRigids_.insert(owner->id);
        } else if (c.object) {
            btTransform frame = ColliderFrame(col);
            c.object->setWorldTransform(frame);
            c.object->setInterpolationWorldTransform(frame);
            world_->updateSingleAabb(c.object.get());
            if (!trigger) MarkStaticChanged();
        }
        return;
    }
    Detach(c);
    c.owner = owner;
    c.trigger = trigger;
    c.appliedShape = wanted;
    c.appliedScale = scale;
    c.volume = Volume(wanted, scale);
    c.built = true;
    c.chainVersion = ChainVersion(c);
    if (owner && !trigger) {
        owner->solids.push_back(&c);
        std::sort(owner->solids.begin(), owner->solids.end(),
                  [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
        dirtyRigids_.insert(owner->id);
        return;
    }
    c.shape = MakeShape(wanted, scale);
    AttachOwn(c);
}

void SceneWorld::ApplyBodyMode(RigidRecord& r) {
    btRigidBody& body = *r.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        const float mass = std::max(r.mass, 0.0001f);
        if (r.solids.empty())
            inertia = btVector3(1, 1, 1) * (0.4f * mass);
        else
            r.rootShape->calculateLocalInertia(mass, inertia);
        body.setCollisionFlags(flags);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    body.setDamping(Damping(r.drag), Damping(r.angularDrag));
    body.setAngularFactor(r.freezeRotation ? 0.0f : 1.0f);
    if (r.useGravity)
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void SceneWorld::Rebuild(RigidRecord& r) {
    Rigidbody& rb = *r.rb;
    GameObject& go = rb.gameObject();
    RemoveBody(r);

    const btTransform objFrame = ObjectFrame(go);
    const btTransform toLocal = objFrame.inverse();
    const Vec3 scale = go.transform().lossyScale();

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<btTransform> locals;
    std::vector<ColliderRecord*> childOf;
    btVector3 centroid(0, 0, 0);
    float volume = 0;
    for (ColliderRecord* c : r.solids) {
        btTransform local = toLocal * ColliderFrame(*c->collider);
        shapes.push_back(MakeShape(c->appliedShape, c->appliedScale));
        locals.push_back(local);
        childOf.push_back(c);
        centroid += local.getOrigin() * c->volume;
        volume += c->volume;
    }
    Vec3 com = rb.automaticCenterOfMass ? (volume > 0 ? BulletMath::FromBt(centroid / volume) : Vec3{})
                                        : Mul(scale, rb.centerOfMass);

    std::unique_ptr<btCollisionShape> root;
    if (shapes.empty()) {
        root = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
        for (size_t i = 0; i < shapes.size(); ++i) {
            btTransform t = locals[i];
            t.setOrigin(t.getOrigin() - BulletMath::ToBt(com));
            compound->addChildShape(t, shapes[i].get());
        }
        root = std::move(compound);
    }

    r.mass = rb.mass;
    r.drag = rb.drag;
    r.angularDrag = rb.angularDrag;
    r.useGravity = rb.useGravity;
    r.freezeRotation = rb.freezeRotation;
    r.autoCom = rb.automaticCenterOfMass;
    r.comSetting = rb.centerOfMass;
    r.appliedScale = scale;
    r.com = com;

    btTransform bodyFrame = objFrame;
    bodyFrame.setOrigin(objFrame * BulletMath::ToBt(com));
    if (!r.body) {
        r.kinematic = rb.isKinematic;
        btRigidBody::btRigidBodyConstructionInfo info(std::max(r.mass, 0.0001f), nullptr, root.get());
        r.body = std::make_unique<btRigidBody>(info);
        r.body->setUserPointer(&r.tag);
        r.body->setSleepingThresholds(0.05f, 0.05f);
        if (!r.kinematic) {
            r.body->setLinearVelocity(BulletMath::ToBt(rb.pendingVelocity_));
            r.body->setAngularVelocity(BulletMath::ToBt(rb.pendingAngularVelocity_));
        }
    } else {
        r.body->setCollisionShape(root.get());
    }
    // The old shapes go only now, after the body has let go of them.
    r.rootShape = std::move(root);
    r.childShapes = std::move(shapes);
    r.childOf = std::move(childOf);
    r.body->setWorldTransform(bodyFrame);
    r.body->setInterpolationWorldTransform(bodyFrame);
    ApplyBodyMode(r);
    AddBody(r);
    RefreshRelative(r);
    r.chainVersion = ChainVersionOf(go);
    r.shapeDirty = false;
    ++r.epoch;
}

void SceneWorld::AddBody(RigidRecord& r) {
    if (r.inWorld) return;
    btRigidBody& body = *r.body;
    world_->addRigidBody(&body, GroupOf(&r), kAll);
    if (!r.useGravity) body.setGravity(btVector3(0, 0, 0));
    if (r.kinematic || r.neverSleep)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    r.inWorld = true;
    if (!r.kinematic)
        for (auto& a : r.actions)
            if (!a.added) {
                world_->addAction(a.action);
                a.added = true;
            }
    // Riding triggers take the body's group (dynamic or kinematic).
    for (ColliderRecord* t : r.triggers) {
        if (!t->object) continue;
        world_->removeCollisionObject(t->object.get());
        world_->addCollisionObject(t->object.get(), GroupOf(&r), kAll);
    }
}

void SceneWorld::RemoveBody(RigidRecord& r) {
    for (auto& a : r.actions)
        if (a.added) {
            world_->removeAction(a.action);
            a.added = false;
        }
    if (r.inWorld) {
        world_->removeRigidBody(r.body.get());
        r.inWorld = false;
    }
}

void SceneWorld::RefreshRelative(RigidRecord& r) {
    if (!r.body) return;
    const btTransform toBody = r.body->getWorldTransform().inverse();
    for (ColliderRecord* t : r.triggers) {
        t->relative = toBody * ColliderFrame(*t->collider);
        t->chainVersion = ChainVersion(*t);
    }
    PlaceRidingTriggers(r);
}

void SceneWorld::PlaceRidingTriggers(RigidRecord& r) {
    if (!r.body) return;
    for (ColliderRecord* t : r.triggers) {
        if (!t->object) continue;
        btTransform frame = r.body->getWorldTransform() * t->relative;
        t->object->setWorldTransform(frame);
        t->object->setInterpolationWorldTransform(frame);
        world_->updateSingleAabb(t->object.get());
    }
}

void SceneWorld::ApplyKinematic(RigidRecord& r) {
    if (!r.body || r.kinematic == r.rb->isKinematic) return;
    RemoveBody(r);
    r.kinematic = r.rb->isKinematic;
    r.body->setLinearVelocity(btVector3(0, 0, 0));
    r.body->setAngularVelocity(btVector3(0, 0, 0));
    r.body->clearForces();
    // Frozen where it stands: no velocity carried out of the kinematic pose.
    r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
    ApplyBodyMode(r);
    AddBody(r);
}

void SceneWorld::Teleport(RigidRecord& r) {
    if (!r.body) return;
    GameObject& go = r.rb->gameObject();
    btTransform objFrame = ObjectFrame(go);
    btTransform bodyFrame = objFrame;
    bodyFrame.setOrigin(objFrame * BulletMath::ToBt(r.com));
    r.body->setWorldTransform(bodyFrame);
    r.body->setInterpolationWorldTransform(bodyFrame);
    if (r.kinematic) {
        r.body->setLinearVelocity(btVector3(0, 0, 0));
        r.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        r.body->activate(true);
    }
    if (r.inWorld) world_->updateSingleAabb(r.body.get());
    PlaceRidingTriggers(r);
}

// ---- per step ------------------------------------------------------------------

void SceneWorld::ProcessPending() {
    if (!pendingRigids_.empty()) {
        auto pending = std::move(pendingRigids_);
        pendingRigids_.clear();
        for (uint32_t id : pending) {
            auto it = rigids_.find(id);
            if (it == rigids_.end() || it->second->built) continue;
            RigidRecord& r = *it->second;
            r.built = true;
            dirtyRigids_.insert(r.id);
            // Colliders already in the world below it now belong to it.
            std::vector<Collider*> below;
            r.rb->gameObject().GetComponentsInChildren(below, false);
            for (Collider* c : below)
                if (c->record_ && c->record_->world == this) MarkDirty(*c->record_);
        }
    }
    while (!dirtyColliders_.empty()) {
        auto dirty = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (uint32_t id : dirty) {
            auto it = colliders_.find(id);
            if (it != colliders_.end()) Resolve(*it->second);
        }
    }
    if (!dirtyRigids_.empty()) {
        auto dirty = std::move(dirtyRigids_);
        dirtyRigids_.clear();
        for (uint32_t id : dirty) {
            auto it = rigids_.find(id);
            if (it != rigids_.end() && it->second->built) Rebuild(*it->second);
        }
    }
}

void SceneWorld::SyncRigids() {
    syncedAt_ = Transform::changes();
    std::vector<uint32_t> gone;
    for (auto& [id, rp] : rigids_) {
        RigidRecord& r = *rp;
        if (!r.built || !r.body) continue;
        Rigidbody& rb = *r.rb;
        GameObject& go = rb.gameObject();
        if (Gone(go)) {
            gone.push_back(id);
            continue;
        }
        if (rb.isKinematic != r.kinematic) ApplyKinematic(r);
        if (rb.mass != r.mass || rb.drag != r.drag || rb.angularDrag != r.angularDrag ||
            rb.useGravity != r.useGravity || rb.freezeRotation != r.freezeRotation ||
            rb.automaticCenterOfMass != r.autoCom || !(rb.centerOfMass == r.comSetting)) {
            dirtyRigids_.insert(id);
            continue;
        }
        uint64_t v = ChainVersionOf(go);
        if (v != r.chainVersion) {
            r.chainVersion = v;
            if (!(go.transform().lossyScale() == r.appliedScale))
                dirtyRigids_.insert(id);
            else
                Teleport(r);
        }
    }
    // A body whose object is being destroyed leaves now, not at the end of
    // the frame, so a car replaced in place never meets its successor.
    for (uint32_t id : gone) {
        auto it = rigids_.find(id);
        if (it != rigids_.end()) DropRigid(*it->second, true);
    }
}

bool SceneWorld::CheckCollider(ColliderRecord& c) {
    const Collider& col = *c.collider;
    if (!c.built) return false;
    if (Gone(col.gameObject()) || ChainVersion(c) != c.chainVersion || col.isTrigger != c.trigger ||
        !(col.shape() == c.appliedShape)) {
        MarkDirty(c);
        return true;
    }
    return false;
}

void SceneWorld::PollColliders(size_t budget) {
    if (!hot_.empty()) {
        std::vector<uint32_t> ids(hot_.begin(), hot_.end());
        for (uint32_t id : ids) {
            auto it = colliders_.find(id);
            if (it == colliders_.end()) {
                hot_.erase(id);
                continue;
            }
            ColliderRecord& c = *it->second;
            if (CheckCollider(c))
                c.hotUntil = step_ + kHotSteps;
            else if (step_ > c.hotUntil)
                hot_.erase(id);
        }
    }
    const size_t n = std::min(budget, colliders_.size());
    auto it = colliders_.lower_bound(pollCursor_);
    for (size_t i = 0; i < n; ++i) {
        if (it == colliders_.end()) it = colliders_.begin();
        ColliderRecord& c = *it->second;
        if (CheckCollider(c)) {
            c.hotUntil = step_ + kHotSteps;
            hot_.insert(c.id);
        }
        ++it;
        pollCursor_ = it == colliders_.end() ? 0 : it->first;
    }
}

void SceneWorld::Prepare() {
    if (Transform::changes() != syncedAt_) SyncRigids();
    ProcessPending();
}

void SceneWorld::SyncAll() {
    SyncRigids();
    for (auto& [id, c] : colliders_) CheckCollider(*c);
    ProcessPending();
}

void SceneWorld::WriteBack() {
    for (auto& [id, rp] : rigids_) {
        RigidRecord& r = *rp;
        if (!r.inWorld) continue;
        if (r.kinematic && !r.moved) continue;
        if (!r.kinematic && !r.body->isActive()) continue;
        r.moved = false;
        const btTransform& t = r.body->getWorldTransform();
        Quat q = BulletMath::FromBt(t.getRotation());
        Vec3 p = BulletMath::FromBt(t.getOrigin()) - q * r.com;
        Transform& tr = r.rb->gameObject().transform();
        tr.SetPosition(p);
        tr.SetRotation(q);
        r.chainVersion = ChainVersionOf(r.rb->gameObject());
        // Boxes as they stand now, so queries between steps see the body.
        world_->updateSingleAabb(r.body.get());
        PlaceRidingTriggers(r);
    }
}

void SceneWorld::CollectContacts() {
    current_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        auto* oa = static_cast<const BodyOwner*>(m->getBody0()->getUserPointer());
        auto* ob = static_cast<const BodyOwner*>(m->getBody1()->getUserPointer());
        if (!oa || !ob) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactOffset) continue;
            ColliderRecord* ca = Side(*oa, pt.m_index0);
            ColliderRecord* cb = Side(*ob, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            if (ca->owner && ca->owner == cb->owner) continue;
            const bool swapped = ca->id > cb->id;
            const uint64_t key = PairKey(ca->id, cb->id);
            auto found = std::find_if(current_.begin(), current_.end(), [key](const Pair& p) { return p.key == key; });
            if (found == current_.end()) {
                current_.push_back({key, swapped ? cb : ca, swapped ? ca : cb, {}, 0});
                found = current_.end() - 1;
            }
            Vec3 normal = BulletMath::FromBt(pt.m_normalWorldOnB);  // from body1 towards body0
            Vec3 point = BulletMath::FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            found->contacts.push_back({point, swapped ? -normal : normal, pt.getDistance()});
        }
    }
    // Pairs that lost their points but are still within a hair carry on a while.
    const size_t found = current_.size();
    for (Pair& p : previous_) {
        if (p.grace >= kGraceSteps) continue;
        const auto hit = std::find_if(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(found),
                                      [&](const Pair& c) { return c.key == p.key; });
        if (hit != current_.begin() + static_cast<std::ptrdiff_t>(found)) continue;
        if (!StillClose(BulletObject(*p.a), BulletObject(*p.b))) continue;
        Pair carried = p;
        ++carried.grace;
        current_.push_back(std::move(carried));
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

void SceneWorld::Dispatch() {
    events_.clear();
    auto velocity = [](const ColliderRecord* c) {
        return c->owner && c->owner->body ? BulletMath::FromBt(c->owner->body->getLinearVelocity()) : Vec3{};
    };
    auto touching = [](const std::vector<Pair>& list, uint64_t key) {
        auto it = std::lower_bound(list.begin(), list.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
        return it != list.end() && it->key == key;
    };
    auto isTrigger = [](const Pair& p) { return p.a->trigger || p.b->trigger; };
    auto dynamicSide = [](const ColliderRecord* c) { return c->owner && !c->owner->kinematic; };
    // Exits first, so a car passing from one volume into the next leaves
    // the first before it enters the second.
    for (const Pair& p : previous_)
        if (isTrigger(p) && !touching(current_, p.key))
            events_.push_back({Event::Exit, p.a->collider, p.b->collider, p.a->id, p.b->id, {}, {}, {}});
    for (const Pair& p : current_) {
        if (isTrigger(p)) {
            if (!touching(previous_, p.key))
                events_.push_back({Event::Enter, p.a->collider, p.b->collider, p.a->id, p.b->id, {}, {}, {}});
        } else if (dynamicSide(p.a) || dynamicSide(p.b)) {
            events_.push_back({Event::Stay, p.a->collider, p.b->collider, p.a->id, p.b->id, p.contacts,
                               velocity(p.a), velocity(p.b)});
        }
    }
    previous_ = std::move(current_);
    current_.clear();
    if (events_.empty()) return;
    // Callbacks may hide, destroy, add or move anything, this list included.
    auto events = std::move(events_);
    events_.clear();
    for (const Event& e : events) Deliver(e);
}

void SceneWorld::Deliver(const Event& e) {
    auto alive = [](const Ref<Collider>& ref, uint32_t id) {
        Collider* c = ref.get();
        return c && c->record_ && c->record_->id == id && !Gone(c->gameObject());
    };
    auto bothAlive = [&] { return alive(e.a, e.aId) && alive(e.b, e.bId); };
    if (!bothAlive()) return;

    auto sendTo = [&](Collider& self, Collider& other, bool selfIsA) {
        // One collision as seen from this side, shown to every receiver.
        std::optional<Collision> col;
        if (e.kind == Event::Stay) {
            col.emplace(other, other.attachedRigidbody(),
                        selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB);
            col->contacts.reserve(e.contacts.size());
            for (auto& ct : e.contacts)
                col->contacts.push_back({ct.point, selfIsA ? ct.normal : -ct.normal, ct.separation});
        }
        Ref<GameObject> receivers[2] = {&self.gameObject(), {}};
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
            receivers[1] = &rb->gameObject();
        std::vector<Ref<Component>> components;
        for (auto& ref : receivers) {
            GameObject* go = ref.get();
            if (!go) continue;
            components.clear();
            components.reserve(go->components().size());
            for (auto& c : go->components()) components.emplace_back(c.get());
            for (auto& cref : components) {
                if (!bothAlive()) return;
                Component* c = cref.get();
                if (!c || c->destroying()) continue;
                switch (e.kind) {
                    case Event::Enter: c->OnTriggerEnter(other); break;
                    case Event::Exit: c->OnTriggerExit(other); break;
                    case Event::Stay: c->OnCollisionStay(*col); break;
                }
            }
        }
    };
    sendTo(*e.a, *e.b, true);
    if (bothAlive()) sendTo(*e.b, *e.a, false);
}

void SceneWorld::Step(float dt) {
    ++step_;
    SyncRigids();
    PollColliders(kPollBudget);
    ProcessPending();
    world_->stepSimulation(dt, 0);
    WriteBack();
    CollectContacts();
    Dispatch();
}

void SceneWorld::StepSimulationOnly(float dt) { world_->stepSimulation(dt, 0); }

// ---- queries ---------------------------------------------------------------------

bool SceneWorld::Raycast(Vec3 origin, Vec3 dir, float length, QueryTriggers triggers, RaycastHit* hit) {
    btVector3 from = BulletMath::ToBt(origin);
    btVector3 to = BulletMath::ToBt(origin + dir * length);
    ClosestHit cb(from, to, triggers == QueryTriggers::Collide, nullptr, true);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    auto* owner = static_cast<const BodyOwner*>(cb.m_collisionObject->getUserPointer());
    ColliderRecord* rec = owner ? Side(*owner, cb.childIndex) : nullptr;
    if (!rec) return false;
    if (hit) {
        hit->point = BulletMath::FromBt(cb.m_hitPointWorld);
        hit->normal = BulletMath::FromBt(cb.m_hitNormalWorld).Normalized();
        hit->distance = cb.m_closestHitFraction * length;
        hit->collider = rec->collider;
        hit->rigidbody = rec->owner ? rec->owner->rb : nullptr;
    }
    return true;
}

bool SceneWorld::RaycastRaw(const btVector3& from, const btVector3& to, const btCollisionObject* skip,
                            RawRayHit& out) const {
    ClosestHit cb(from, to, false, skip, false);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    out.point = cb.m_hitPointWorld;
    out.normal = cb.m_hitNormalWorld.normalized();
    out.fraction = cb.m_closestHitFraction;
    out.object = cb.m_collisionObject;
    return true;
}

// ---- vehicle bridge ------------------------------------------------------------------

void SceneWorld::AttachAction(RigidRecord& r, btActionInterface* action, std::function<void()> detached) {
    r.actions.push_back({action, std::move(detached), false});
    if (r.inWorld && !r.kinematic) {
        world_->addAction(action);
        r.actions.back().added = true;
    }
}

void SceneWorld::DetachAction(RigidRecord& r, btActionInterface* action) {
    for (auto it = r.actions.begin(); it != r.actions.end(); ++it) {
        if (it->action != action) continue;
        if (it->added) world_->removeAction(action);
        r.actions.erase(it);
        return;
    }
}

// ---- map data ----------------------------------------------------------------------

void SceneWorld::ForEachStaticSolid(const std::function<void(const ColliderRecord&)>& fn) const {
    for (auto& [id, c] : colliders_)
        if (c->built && !c->owner && !c->trigger && c->object) fn(*c);
}

Bounds SceneWorld::staticBounds() {
    if (boundsValid_) return bounds_;
    bool any = false;
    btVector3 lo, hi;
    ForEachStaticSolid([&](const ColliderRecord& c) {
        btVector3 a, b;
        c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), a, b);
        if (!any) {
            lo = a;
            hi = b;
            any = true;
        } else {
            lo.setMin(a);
            hi.setMax(b);
        }
    });
    bounds_ = any ? Bounds{BulletMath::FromBt((lo + hi) * 0.5f), BulletMath::FromBt((hi - lo) * 0.5f)} : Bounds{};
    boundsValid_ = true;
    return bounds_;
}

}  // namespace ct
