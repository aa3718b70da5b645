#include "platform/physics/SphereCollider.h"

namespace ct {

void SphereCollider::Describe(Schema<SphereCollider>& s) {
    DescribeCommon(s);
    s.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace ct
