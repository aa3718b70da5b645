/*
 * Derives world values by walking up the parent chain on each call, with nothing cached, and
 * converts world-space writes into values local to the parent. The writing methods end in Touch,
 * directly or through a setter, so the change counters also advance when the new value equals the
 * old.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace ct {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis without regard to rotation, so it is approximate when a rotated child
// sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = localRotation_ * scaled + localPosition_;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the outermost parent first, then this object's offset,
// rotation and scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
    // An axis scaled to about zero is divided by 1, which keeps infinities and NaN out of the
    // result.
    auto safe = [](float s) { return std::fabs(s) > 1e-9f ? s : 1.0f; };
    return {v.x / safe(localScale_.x), v.y / safe(localScale_.y), v.z / safe(localScale_.z)};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = (p ? p->rotation().Inverse() * world : world).Normalized();
    Touch();
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat r = Quat::Euler(eulerDeg);
    // A world rotation multiplies on the left, a local one on the right.
    if (worldSpace) SetRotation(r * rotation());
    else SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = Quat::AngleAxis(degrees, axis);
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 d = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

}  // namespace ct
