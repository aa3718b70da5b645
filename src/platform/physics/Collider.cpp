/*
 * Ties a collider's life to its scene's physics world and works out its box in world space.
 * Enabling asks for the scene's world and joins it; disabling or destroying leaves through
 * record_, which is null while the collider is in no world. Body lookup and bounds also work
 * without a record, from the object tree and the transform.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SceneWorld.h"

namespace ct {

// Faces count as inside, and in Intersects boxes that only share a face do meet.
bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vec3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

Collider::~Collider() {
    // The subclass part is already gone here, so removal must not call the pure virtual shape().
    if (record_) record_->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (Scene* s = gameObject().scene()) PhysicsWorld::Get().WorldFor(*s).AddCollider(*this);
}

void Collider::OnDisable() {
    if (record_) record_->world->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A built record knows its owner. Before that, the walk starts at this object and goes up, so
    // the nearest active, enabled body wins.
    if (record_ && record_->built) return record_->owner ? record_->owner->rb : nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    // The box of the oriented shape: half sizes turned into world axes.
    const ColliderShape s = shape();
    const Transform& t = transform();
    const Vec3 scale{std::fabs(t.lossyScale().x), std::fabs(t.lossyScale().y), std::fabs(t.lossyScale().z)};
    Vec3 half;
    switch (s.kind) {
        case ColliderShape::Kind::Sphere: {
            float r = s.radius * std::max(scale.x, std::max(scale.y, scale.z));
            half = {r, r, r};
            break;
        }
        case ColliderShape::Kind::Capsule: {
            float across = std::max(scale.x, std::max(scale.y, scale.z));
            float r = s.radius * across;
            float axis = s.direction == 0 ? scale.x : s.direction == 2 ? scale.z : scale.y;
            // The height never falls below the two caps. Radius 0.5 and height 2 at scale 1 give h
            // = 1; height 0.5 gives h = 0.5, a sphere.
            float h = std::max(2 * r, s.height * axis) * 0.5f;
            half = {s.direction == 0 ? h : r, s.direction == 1 ? h : r, s.direction == 2 ? h : r};
            break;
        }
        case ColliderShape::Kind::Box:
        default:
            half = {std::fabs(s.size.x) * scale.x * 0.5f, std::fabs(s.size.y) * scale.y * 0.5f,
                    std::fabs(s.size.z) * scale.z * 0.5f};
    }
    const Quat q = t.rotation();
    const Vec3 ax = q * Vec3{half.x, 0, 0}, ay = q * Vec3{0, half.y, 0}, az = q * Vec3{0, 0, half.z};
    // Summing absolute parts gives the upright box around the turned one: half sizes of 1 turned
    // 45 degrees about y reach about 1.41 in x and z, and 1 in y.
    const Vec3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                   std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                   std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    // The offset keeps the sign of the scale, so a mirrored object mirrors its centre, while half
    // sizes above use the absolute scale.
    const Vec3 c = t.position() + q * Vec3{s.center.x * t.lossyScale().x, s.center.y * t.lossyScale().y,
                                           s.center.z * t.lossyScale().z};
    return {c, ext};
}

}  // namespace ct
