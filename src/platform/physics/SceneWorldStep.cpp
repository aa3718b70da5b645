#include "platform/physics/SceneWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

// One step: what the scene changed is carried into Bullet, Bullet moves the
// bodies, their poses go back to the scene, and the contacts become events.

namespace ct {

namespace {

// Static geometry is re-checked for moves a slice per step; anything seen
// moving is then watched every step for a while.
constexpr size_t kPollBudget = 32;
constexpr uint64_t kHotSteps = 100;

}  // namespace

// ---- the step ------------------------------------------------------------------

void SceneWorld::Step(float dt) {
    ++step_;
    SyncRigids();
    PollColliders(kPollBudget);
    ProcessPending();
    world_->stepSimulation(dt, 0);
    WriteBack();
    contacts_.Collect(*dispatcher_, *broadphase_);
    contacts_.Dispatch();
}

void SceneWorld::StepSimulationOnly(float dt) { world_->stepSimulation(dt, 0); }

// ---- catching up between steps ------------------------------------------------

void SceneWorld::Prepare() {
    if (Transform::changes() != syncedAt_) SyncRigids();
    ProcessPending();
}

void SceneWorld::SyncAll() {
    SyncRigids();
    for (auto& [id, c] : colliders_) CheckCollider(*c);
    ProcessPending();
}

// ---- the scene into Bullet ----------------------------------------------------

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
        uint64_t v = ChainVersion(go);
        if (v != r.chainVersion) {
            r.chainVersion = v;
            if (!(go.transform().lossyScale() == r.appliedScale)) dirtyRigids_.insert(id);
            else Teleport(r);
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
            if (CheckCollider(c)) c.hotUntil = step_ + kHotSteps;
            else if (step_ > c.hotUntil) hot_.erase(id);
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

// ---- Bullet into the scene ----------------------------------------------------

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
        r.chainVersion = ChainVersion(r.rb->gameObject());
        // Boxes as they stand now, so queries between steps see the body.
        world_->updateSingleAabb(r.body.get());
        PlaceRidingTriggers(r);
    }
}

}  // namespace ct
