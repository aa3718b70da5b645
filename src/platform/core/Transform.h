#pragma once
// Position, rotation and scale of a GameObject, local to its parent; world
// values are computed through the parent chain.
#include <cstdint>

#include "platform/core/Math.h"

namespace ct {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        Touch();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    void Translate(Vec3 delta, bool worldSpace = false);
    void Rotate(Vec3 eulerDeg, bool worldSpace = false);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    // Bumped on every change; physics compares it to notice teleports.
    uint32_t version() const { return version_; }
    // Bumped on every change to any transform (main thread only), so a
    // caller can tell at a glance that nothing moved since it last looked.
    static uint64_t changes() { return changes_; }

private:
    friend class GameObject;  // reparenting moves an object without a write
    void Touch() {
        ++version_;
        ++changes_;
    }
    static inline uint64_t changes_ = 0;
    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
};

}  // namespace ct
