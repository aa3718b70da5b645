/*
 * Keeps one SceneWorld per scene and spreads steps, queries and settings over them, merging the
 * answers. Worlds are made on demand by WorldFor and dropped in SceneUnloading; both count in
 * worldChanges_, which feeds the static epoch. Queries first have each world prepare itself, so
 * they can do work and aren't const. Gravity is stored here as well, for worlds made later.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SceneWorld.h"

namespace ct {

struct PhysicsWorld::Worlds {
    // In creation order, so every step and query visits them the same way.
    std::vector<std::pair<Scene*, std::unique_ptr<SceneWorld>>> list;
};

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    // Registration happens once, through the initialiser of a second static, after `world` is
    // fully constructed.
    static bool added = (Engine::Get().AddSystem(&world), true);
    (void)added;
    return world;
}

PhysicsWorld::PhysicsWorld() : worlds_(std::make_unique<Worlds>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// The reference stays good while the list grows, since the vector moves only the unique_ptrs. It
// ends when the scene unloads.
SceneWorld& PhysicsWorld::WorldFor(Scene& scene) {
    for (auto& [s, w] : worlds_->list)
        if (s == &scene) return *w;
    ++worldChanges_;
    worlds_->list.emplace_back(&scene, std::make_unique<SceneWorld>(scene, gravity_));
    return *worlds_->list.back().second;
}

// Unlike WorldFor this creates nothing and returns null for a scene without a world.
SceneWorld* PhysicsWorld::FindWorld(const Scene& scene) const {
    for (auto& [s, w] : worlds_->list)
        if (s == &scene) return w.get();
    return nullptr;
}

// The size is read again on each pass, so a world created by a callback is stepped in this same
// step.
void PhysicsWorld::FixedStep(float dt) {
    ++steps_;
    // A callback may load objects into another scene's world; index, not iterators.
    for (size_t i = 0; i < worlds_->list.size(); ++i) worlds_->list[i].second->Step(dt);
}

void PhysicsWorld::StepSimulationOnly(float dt) {
    for (auto& [s, w] : worlds_->list) w->StepSimulationOnly(dt);
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
    auto it = std::find_if(worlds_->list.begin(), worlds_->list.end(), [&](auto& p) { return p.first == &scene; });
    if (it == worlds_->list.end()) return;
    // Objects kept across the load have moved to another scene: they go on
    // in that scene's world.
    std::vector<Ref<Component>> moved;
    // Gathered before the erase, as the old world is what lists them, and held as Refs because
    // they must outlive it.
    it->second->ForEachComponent([&](Component& c) {
        if (c.gameObject().scene() != &scene) moved.emplace_back(&c);
    });
    // The old world goes first: a component has a single record_, so it can't belong to two worlds
    // at once.
    worlds_->list.erase(it);
    ++worldChanges_;
    for (auto& ref : moved) {
        Component* c = ref.get();
        // Components that were destroyed, are disabled or have no scene aren't added anywhere.
        if (!c || !c->isActiveAndEnabled() || !c->gameObject().scene()) continue;
        SceneWorld& w = WorldFor(*c->gameObject().scene());
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) w.AddRigidbody(*rb);
        if (auto* col = dynamic_cast<Collider*>(c)) w.AddCollider(*col);
    }
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryTriggers triggers, RaycastHit* hit) {
    float len = direction.Length();
    // Written as negated comparisons so that NaN fails too. A direction with almost no length
    // can't be normalised and counts as a miss.
    if (!(len > 1e-6f) || !(maxDistance > 0) || std::isnan(maxDistance)) return false;
    Vec3 dir = direction / len;
    // The default infinite distance becomes 100000 here, so the end of the ray is finite.
    float length = std::min(maxDistance, Physics::kMaxRayLength);
    bool found = false;
    RaycastHit best;
    for (auto& [s, w] : worlds_->list) {
        w->Prepare();
        RaycastHit h;
        // dir has unit length, so distances from different worlds compare directly. On a tie the
        // world created earlier wins.
        if (w->Raycast(origin, dir, length, triggers, &h) && (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    if (found && hit) *hit = best;
    return found;
}

void PhysicsWorld::SyncTransforms() {
    for (auto& [s, w] : worlds_->list) w->SyncAll();
}

void PhysicsWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    for (auto& [s, w] : worlds_->list) w->SetGravity(g);
}

void PhysicsWorld::ForEachStaticBox(const std::function<void(const StaticBox&)>& fn) {
    for (auto& [s, w] : worlds_->list) {
        w->PrepareStatic();
        w->ForEachStaticSolid([&](const ColliderRecord& c) {
            const btTransform& t = c.object->getWorldTransform();
            // Spheres and capsules are passed on as their world-axis box, hence the identity
            // rotation.
            if (c.appliedShape.kind != ColliderShape::Kind::Box) {
                btVector3 lo, hi;
                c.object->getCollisionShape()->getAabb(t, lo, hi);
                fn({BulletMath::FromBt((lo + hi) * 0.5f), BulletMath::FromBt((hi - lo) * 0.5f), Quat{}, c.collider});
                return;
            }
            // Scale can be negative, and a half size must not be: size 2 at scale -3 gives 3.
            Vec3 half{std::fabs(c.appliedShape.size.x * c.appliedScale.x) * 0.5f,
                      std::fabs(c.appliedShape.size.y * c.appliedScale.y) * 0.5f,
                      std::fabs(c.appliedShape.size.z * c.appliedScale.z) * 0.5f};
            fn({BulletMath::FromBt(t.getOrigin()), half, BulletMath::FromBt(t.getRotation()), c.collider});
        });
    }
}

Bounds PhysicsWorld::staticBounds() {
    bool any = false;
    Vec3 lo, hi;
    for (auto& [s, w] : worlds_->list) {
        w->PrepareStatic();
        Bounds b = w->staticBounds();
        // Zero extents stand for a world without static solids; merging that box would stretch the
        // result to its centre.
        if (b.extents == Vec3{}) continue;
        if (!any) {
            lo = b.min();
            hi = b.max();
            any = true;
        } else {
            Vec3 a = b.min(), c = b.max();
            lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
    }
    return any ? Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f} : Bounds{};
}

uint64_t PhysicsWorld::staticEpoch() {
    uint64_t e = 0;
    for (auto& [s, w] : worlds_->list) {
        w->PrepareStatic();
        e += w->staticEpoch();
    }
    // A world coming or going outweighs any count of edits inside one.
    return e + (worldChanges_ << 40);
}

PhysicsWorld::Stats PhysicsWorld::stats() {
    Stats st;
    st.steps = steps_;
    for (auto& [s, w] : worlds_->list) {
        // Prepared first, so that the counts below are taken from an up-to-date world.
        w->Prepare();
        st.rigidbodies += w->rigidCount();
        st.staticColliders += w->staticCount();
        st.triggers += w->triggerCount();
        st.touchingPairs += w->touchingPairs();
    }
    return st;
}

}  // namespace ct
