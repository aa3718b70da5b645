#include "platform/physics/SceneWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

// The world's lifetime, the components coming and going, and what every
// part of it shares. Building the Bullet objects is in SceneWorldBuild.cpp,
// the step in SceneWorldStep.cpp, the questions asked of it in
// SceneWorldQueries.cpp, the events the step leaves in ContactEvents.cpp.

namespace ct {

namespace {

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

}  // namespace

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

uint64_t SceneWorld::ChainVersion(const GameObject& go, const GameObject* stopAt) {
    uint64_t v = 0;
    for (const GameObject* o = &go; o && o != stopAt; o = o->parent()) v += o->transform().version();
    return v;
}

uint64_t SceneWorld::ChainVersion(const ColliderRecord& c) const {
    const GameObject& go = c.collider->gameObject();
    if (c.owner && c.owner->rb) return ChainVersion(go, &c.owner->rb->gameObject());
    return ChainVersion(go);
}

ColliderRecord* BodyOwner::ColliderAt(int childIndex) const {
    if (collider) return collider;
    if (!rigid) return nullptr;
    const auto& v = rigid->childOf;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < v.size()) return v[childIndex];
    return v.size() == 1 ? v[0] : nullptr;
}

int SceneWorld::staticCount() const {
    int n = 0;
    for (auto& [id, c] : colliders_)
        if (c->built && !c->owner && !c->trigger) ++n;
    return n;
}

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
    contacts_.Forget(id);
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

}  // namespace ct
