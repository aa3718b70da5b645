#pragma once
// Base of the shapes bodies are made of. A collider with an enabled
// Rigidbody on its own object or a parent is part of that body (several
// make a compound); one without is static geometry, cheap however many a
// city holds. A trigger pushes nothing and reports entry and exit instead.
// Sizes are in the object's local units, scaled by its lossy scale.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class Rigidbody;
struct ColliderRecord;

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2; }
    bool Contains(Vec3 p) const;
    bool Intersects(const Bounds& o) const;
};

// What a collider is, in its object's local units before scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, end to end
    int direction = 1;    // capsule axis: 0 = x, 1 = y, 2 = z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{};

    virtual ColliderShape shape() const = 0;

    // The body this collider belongs to (null for static geometry).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as the physics world holds it
    // (computed from the transform when it is not in a world).
    Bounds bounds() const;
    bool inWorld() const { return record_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // The fields every collider shares, for the subclasses' Describe.
    template <class T>
    static void DescribeCommon(Schema<T>& s) {
        s.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    }

private:
    friend class SceneWorld;
    friend class ContactEvents;  // an event's collider must still be the one it was
    ColliderRecord* record_ = nullptr;
};

}  // namespace ct
