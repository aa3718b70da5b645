/*
 * Casts rays through Bullet and turns the closest hit into a scene-level result or raw Bullet
 * data, and walks the built colliders that have no rigid record and are no triggers. Both ray
 * methods share one callback, which filters candidates before their shapes are tested and keeps
 * the child index that leads back to a single collider record. The bounds of the static solids are
 * worked out on demand and reused while their valid flag stands.
 */
#include "platform/physics/SceneWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

// The questions asked of the world between steps: rays, and the static
// geometry the maps are drawn from.

namespace ct {

namespace {

// Closest hit that can skip one object and trigger volumes, and remembers
// which child of a compound it hit.
class ClosestHit : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestHit(const btVector3& from, const btVector3& to, bool triggers, const btCollisionObject* skip, bool skipGone)
        : ClosestRayResultCallback(from, to), triggers_(triggers), skip_(skip), skipGone_(skipGone) {}

    // Runs before the exact shape test, so a rejected object cannot hide one behind it. A null
    // skip_ matches nothing.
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
        // Bullet reports a hit only when it is no farther than the last, so overwriting leaves the
        // closest one's index. A hit without shape info resets it to -1.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int childIndex = -1;

private:
    bool triggers_;
    const btCollisionObject* skip_;
    bool skipGone_;
};

}  // namespace

// ---- rays ------------------------------------------------------------------------

bool SceneWorld::Raycast(Vec3 origin, Vec3 dir, float length, QueryTriggers triggers, RaycastHit* hit) {
    btVector3 from = BulletMath::ToBt(origin);
    btVector3 to = BulletMath::ToBt(origin + dir * length);
    ClosestHit cb(from, to, triggers == QueryTriggers::Collide, nullptr, true);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    auto* owner = static_cast<const BodyOwner*>(cb.m_collisionObject->getUserPointer());
    ColliderRecord* rec = owner ? owner->ColliderAt(cb.childIndex) : nullptr;
    // A hit that leads to no collider record counts as a miss, and the caller's hit stays
    // untouched.
    if (!rec) return false;
    if (hit) {
        hit->point = BulletMath::FromBt(cb.m_hitPointWorld);
        hit->normal = BulletMath::FromBt(cb.m_hitNormalWorld).Normalized();
        // The fraction runs along from-to, so dir must have unit length for this to be a world
        // distance: 0.25 of a 40 long ray gives 10.
        hit->distance = cb.m_closestHitFraction * length;
        hit->collider = rec->collider;
        hit->rigidbody = rec->owner ? rec->owner->rb : nullptr;
    }
    return true;
}

// Passes through triggers but, unlike Raycast, still hits objects that are Gone, and needs no
// collider record behind the body.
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

// ---- map data ----------------------------------------------------------------------

void SceneWorld::ForEachStaticSolid(const std::function<void(const ColliderRecord&)>& fn) const {
    // The map is being iterated, so fn must not add or remove colliders.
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
        // btVector3 starts uninitialised, so the first box sets both corners.
        if (!any) {
            lo = a;
            hi = b;
            any = true;
        } else {
            lo.setMin(a);
            hi.setMax(b);
        }
    });
    // Stored as centre and half size: x from -10 to 30 gives 10 and 20. With no solids the default
    // bounds are cached too.
    bounds_ = any ? Bounds{BulletMath::FromBt((lo + hi) * 0.5f), BulletMath::FromBt((hi - lo) * 0.5f)} : Bounds{};
    boundsValid_ = true;
    return bounds_;
}

}  // namespace ct
