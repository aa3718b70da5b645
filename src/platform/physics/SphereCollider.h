#pragma once
// A sphere collider; the radius follows the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace ct {

class SphereCollider : public Collider {
public:
    static void Describe(Schema<SphereCollider>& s);
    float radius = 0.5f;
    ColliderShape shape() const override;
};

}  // namespace ct
