/*
 * Turns Bullet's contact manifolds into pairs of colliders and the pairs into callbacks on
 * components. Collect fills current_, sorted by key; Dispatch compares it with previous_, queues
 * events, makes it the new previous_ and only then delivers. So the two run in that order, once
 * per step. Pairs hold plain record pointers, so Forget has to run before a record is freed;
 * events hold Refs and ids instead, because callbacks can remove either collider before its turn
 * comes.
 */
#include "platform/physics/ContactEvents.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SceneWorld.h"

namespace ct {

namespace {

// Colliders closer than this count as touching (a resting car hovers around
// zero separation, so a strict "overlapping" test would flicker).
constexpr float kContactOffset = 0.01f;
// Bodies pushed together settle to exactly touching, where Bullet can drop
// the contact for a step; a pair still within the contact threshold counts
// as touching for this many steps without points.
constexpr int kGraceSteps = 3;

// The order of the arguments doesn't matter: (7, 3) and (3, 7) both give 3 in the high half and 7
// in the low half. Sorting by key therefore sorts by lower id, then by higher id.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// A collider either has a Bullet object of its own or is part of its owner's body; null means
// neither exists.
const btCollisionObject* BulletObject(const ColliderRecord& c) {
    if (c.object) return c.object.get();
    return c.owner && c.owner->body ? c.owner->body.get() : nullptr;
}

bool StillClose(btBroadphaseInterface& broadphase, const btCollisionObject* a, const btCollisionObject* b) {
    if (!a || !b || !a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return false;
    // Boxes in the broadphase are grown by the contact threshold (2 cm).
    auto* pa = const_cast<btCollisionObject*>(a)->getBroadphaseHandle();
    // The casts are there because findPair takes non-const proxies; nothing is modified.
    auto* pb = const_cast<btCollisionObject*>(b)->getBroadphaseHandle();
    return broadphase.getOverlappingPairCache()->findPair(pa, pb) != nullptr;
}

}  // namespace

void ContactEvents::Collect(btCollisionDispatcher& dispatcher, btBroadphaseInterface& broadphase) {
    // Starts afresh, then merges contact points by collider pair, since compound bodies can put
    // points of several pairs in one manifold.
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        auto* oa = static_cast<const BodyOwner*>(m->getBody0()->getUserPointer());
        auto* ob = static_cast<const BodyOwner*>(m->getBody1()->getUserPointer());
        if (!oa || !ob) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet can keep points whose surfaces have drifted slightly apart. The distance is
            // negative in overlap, so deep contacts pass this test too.
            if (pt.getDistance() > kContactOffset) continue;
            // The point's indices pick the child shape on each side, which tells the colliders of
            // a compound apart.
            ColliderRecord* ca = oa->ColliderAt(pt.m_index0);
            ColliderRecord* cb = ob->ColliderAt(pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // Colliders of one body don't touch each other. The first test matters because two
            // ownerless colliders both have a null owner, which would otherwise compare as the
            // same body.
            if (ca->owner && ca->owner == cb->owner) continue;
            // Side a is the lower id, whatever order Bullet chose. With id 9 on body0 and id 4 on
            // body1, a is 4 and b is 9; Bullet's normal then points from a to b and is negated
            // below to run from b towards a.
            const bool swapped = ca->id > cb->id;
            const uint64_t key = PairKey(ca->id, cb->id);
            // A linear search, because current_ isn't sorted until the end of this method.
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
        // A pair that loses its points at step 10 is carried with grace 1, 2 and 3 through steps
        // 10 to 12 and is gone at step 13. Fresh points in between start it again at 0.
        if (p.grace >= kGraceSteps) continue;
        const auto hit = std::find_if(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(found),
                                      [&](const Pair& c) { return c.key == p.key; });
        if (hit != current_.begin() + static_cast<std::ptrdiff_t>(found)) continue;
        if (!StillClose(broadphase, BulletObject(*p.a), BulletObject(*p.b))) continue;
        // The copy keeps the last known contact points, so a carried solid pair still reports
        // contacts.
        Pair carried = p;
        ++carried.grace;
        current_.push_back(std::move(carried));
    }
    // Dispatch finds pairs by binary search, which needs this order; it also makes the order of
    // events independent of Bullet's manifold order.
    std::sort(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

void ContactEvents::Dispatch() {
    events_.clear();
    // Velocities are read while events are queued, so what one callback does to a body doesn't
    // change what later events report. A collider without a body counts as still.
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
    // A trigger pair makes an event only on its first step. A solid pair makes one on every step,
    // provided at least one side has a non-kinematic body; a kinematic body resting on static
    // ground sends nothing.
    for (const Pair& p : current_) {
        if (isTrigger(p)) {
            if (!touching(previous_, p.key))
                events_.push_back({Event::Enter, p.a->collider, p.b->collider, p.a->id, p.b->id, {}, {}, {}});
        } else if (dynamicSide(p.a) || dynamicSide(p.b)) {
            events_.push_back({Event::Stay, p.a->collider, p.b->collider, p.a->id, p.b->id, p.contacts, velocity(p.a),
                               velocity(p.b)});
        }
    }
    // previous_ is replaced before any callback runs, so a Forget made from inside a callback
    // edits the very list the next step compares against.
    previous_ = std::move(current_);
    current_.clear();
    if (events_.empty()) return;
    // Callbacks may hide, destroy, add or move anything, this list included.
    auto events = std::move(events_);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    events_.clear();
    for (const Event& e : events) Deliver(e);
}

void ContactEvents::Deliver(const Event& e) {
    auto alive = [](const Ref<Collider>& ref, uint32_t id) {
        // The id check rejects a collider that left the world and came back under a new record
        // since the event was queued.
        Collider* c = ref.get();
        return c && c->record_ && c->record_->id == id && !SceneWorld::Gone(c->gameObject());
    };
    auto bothAlive = [&] { return alive(e.a, e.aId) && alive(e.b, e.bId); };
    if (!bothAlive()) return;

    auto sendTo = [&](Collider& self, Collider& other, bool selfIsA) {
        // One collision as seen from this side, shown to every receiver.
        std::optional<Collision> col;
        if (e.kind == Event::Stay) {
            // The other side's velocity minus ours: with A moving at 10 along x and B still, A is
            // told -10 and B is told +10.
            col.emplace(other, other.attachedRigidbody(),
                        selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB);
            col->contacts.reserve(e.contacts.size());
            for (auto& ct : e.contacts)
                col->contacts.push_back({ct.point, selfIsA ? ct.normal : -ct.normal, ct.separation});
        }
        Ref<GameObject> receivers[2] = {&self.gameObject(), {}};
        // The body's object is added only when it differs from the collider's own, or its
        // components would hear the event twice.
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
            receivers[1] = &rb->gameObject();
        std::vector<Ref<Component>> components;
        for (auto& ref : receivers) {
            GameObject* go = ref.get();
            if (!go) continue;
            components.clear();
            components.reserve(go->components().size());
            // Callbacks may add or remove components, so the loop runs over a snapshot of Refs
            // instead of the live list.
            for (auto& c : go->components()) components.emplace_back(c.get());
            for (auto& cref : components) {
                // Checked before every call: once either collider is gone, the remaining
                // components hear nothing of this event.
                if (!bothAlive()) return;
                Component* c = cref.get();
                if (!c || c->destroying()) continue;
                switch (e.kind) {
                    case Event::Enter: c->OnTriggerEnter(other); break;
                    case Event::Exit: c->OnTriggerExit(other); break;
                    // col is filled only for Stay, the one kind that reads it.
                    case Event::Stay: c->OnCollisionStay(*col); break;
                }
            }
        }
    };
    sendTo(*e.a, *e.b, true);
    // A's callbacks may have removed either collider, so B's side needs its own check before the
    // Refs are dereferenced.
    if (bothAlive()) sendTo(*e.b, *e.a, false);
}

void ContactEvents::Forget(uint32_t colliderId) {
    // Reads the ids through the record pointers, so the records must still exist.
    std::erase_if(previous_, [colliderId](const Pair& p) { return p.a->id == colliderId || p.b->id == colliderId; });
}

}  // namespace ct
