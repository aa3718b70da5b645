#pragma once
// What OnCollisionStay hands a behaviour: the other collider it touches,
// that collider's body, where they touch and how fast they meet. Every
// behaviour on the object is shown the same one in a step.
#include <vector>

#include "platform/core/Math.h"

namespace ct {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;        // world position of the contact
    Vec3 normal;       // unit, pointing from the other collider towards ours
    float separation;  // negative while the two overlap
};

struct Collision {
    // Tests and scripts make one from the other collider alone.
    Collision(Collider& other, Rigidbody* body = nullptr, Vec3 relative = {})
        : collider(other), rigidbody(body), relativeVelocity(relative) {}

    Collider& collider;              // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    Vec3 relativeVelocity{};         // the other body's velocity relative to ours
    std::vector<ContactPoint> contacts;

    // The other object: its body's object when it has a Rigidbody (a
    // compound car reports its root), else the collider's own object.
    GameObject& gameObject() const;
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Out of range reads as a zero contact (logged).
    ContactPoint GetContact(int index) const;
};

}  // namespace ct
