#pragma once
// The pairs of colliders touching after each step of one scene's world, and
// the events that come of comparing them with the step before: trigger
// entries and exits, and a collision every step a dynamic body touches a
// solid. Internal to the physics layer (it sees Bullet).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

class btBroadphaseInterface;
class btCollisionDispatcher;

namespace ct {

struct ColliderRecord;

class ContactEvents {
public:
    // This step's touching pairs, read from the manifolds the step left.
    void Collect(btCollisionDispatcher& dispatcher, btBroadphaseInterface& broadphase);
    // Compares this step's pairs with the last step's and sends the events.
    void Dispatch();
    // A collider leaving the world takes its pairs with it, so no exit is
    // sent for it later.
    void Forget(uint32_t colliderId);
    int touchingPairs() const { return static_cast<int>(previous_.size()); }

private:
    struct Contact {
        Vec3 point;
        Vec3 normal;  // from b towards a
        float separation;
    };
    struct Pair {
        uint64_t key;
        ColliderRecord* a;  // the lower id
        ColliderRecord* b;
        std::vector<Contact> contacts;
        int grace = 0;  // steps in a row without contact points
    };
    struct Event {
        enum Kind { Exit, Enter, Stay } kind;
        Ref<Collider> a, b;
        uint32_t aId, bId;
        std::vector<Contact> contacts;
        Vec3 velocityA, velocityB;
    };

    void Deliver(const Event& e);

    std::vector<Pair> previous_;  // pairs touching after the last step, by key
    std::vector<Pair> current_;
    std::vector<Event> events_;
};

}  // namespace ct
